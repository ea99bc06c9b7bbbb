#pragma once
// The UI's selection: the control that took the last press, or nothing after a
// press elsewhere. Game code asks it whether a press landed on a control.
namespace pal {

class Object;

class EventSystem {
public:
    // Null when nothing is selected or the selected object is gone.
    static Object* currentSelectedGameObject();
    static void setSelectedGameObject(Object* obj);
};

}  // namespace pal
