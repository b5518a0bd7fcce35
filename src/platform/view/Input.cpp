/*
 * Answers game code's questions about touches and the mouse from the one attached router, with
 * neutral values while there is none.
 */
#include "platform/view/Input.h"

#include "platform/view/InputRouter.h"

namespace platform {

namespace {
InputRouter* g_router = nullptr;
}

void Input::Attach(InputRouter* router) { g_router = router; }

void Input::Detach(InputRouter* router) {
    // Only the router now attached is cleared: when B was attached after A, A's later Detach
    // leaves B in place.
    if (g_router == router) g_router = nullptr;
}

size_t Input::TouchCount() { return g_router ? g_router->State().Touches().size() : 0; }

ST_Touch Input::GetTouch(size_t index) {
    if (!g_router || index >= g_router->State().Touches().size()) {
        ST_Touch none;
        none.phase = EN_TOUCH_PHASE::Ended;
        return none;
    }
    return g_router->State().Touches()[index];
}

Vec2 Input::MousePosition() { return g_router ? g_router->State().Mouse().position : Vec2{}; }

bool Input::MouseHeld() { return g_router && g_router->State().Mouse().held; }

bool Input::IsPointerOverUi() { return g_router && g_router->IsPointerOverUi(); }

bool Input::IsPointerOverUi(int fingerId) { return g_router && g_router->IsPointerOverUi(fingerId); }

}  // namespace platform
