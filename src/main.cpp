#include <cstdio>

#include "platform/app/application.h"

int main(int, char** argv) {
    pal::app::setProgramPath(argv[0]);
    std::printf("%s %s\n", pal::app::kProductName, pal::app::version().c_str());
    return 0;
}
