#include "platform/draw/drawable.h"

namespace pal {
namespace {
// Everything runs on the main thread, so a plain counter gives a total order.
uint64_t g_nextSequence = 0;
}  // namespace

Drawable::Drawable() : sequence_(g_nextSequence++) {}

}  // namespace pal
