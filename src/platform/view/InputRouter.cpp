#include "platform/view/InputRouter.h"

#include <algorithm>
#include <typeinfo>

#include "platform/Button.h"
#include "platform/input/IInputSource.h"
#include "platform/view/Input.h"
#include "platform/view/SceneView.h"

namespace platform {

InputRouter::InputRouter(SceneView& view, IInputSource& source) : m_view(view), m_source(source) {
    m_presses.reserve(InputState::kMaxTouches);
    Input::Attach(this);
}

InputRouter::~InputRouter() { Input::Detach(this); }

void InputRouter::Update() {
    m_state.Update(m_source);
    // Code may have ended the edit itself, or the field may be gone.
    if (InputField* f = m_focus.Get(); !f || !f->IsFocused()) m_focus.Reset();
    // Or code gave another field the focus (a panel that opens its input to be typed in).
    if (InputField* asked = InputField::TakeFocusRequest(); asked && asked != m_focus.Get() && asked->IsFocused())
        SetFocus(asked);
    // The frame's typing belongs to the field that had the focus as the frame began; a
    // touch in the same frame that moves the focus takes effect after it.
    Type();
    for (const ST_Touch& t : m_state.Touches()) {
        switch (t.phase) {
            case EN_TOUCH_PHASE::Began:
                Began(t);
                break;
            case EN_TOUCH_PHASE::Ended:
                Ended(t);
                break;
            case EN_TOUCH_PHASE::Canceled:
                std::erase_if(m_presses, [&](const Press& p) { return p.fingerId == t.fingerId; });
                break;
            default:
                break;
        }
    }
    const bool want = m_focus.Get() != nullptr;
    if (want != m_textInput) {
        m_textInput = want;
        m_source.SetTextInput(want);
    }
}

void InputRouter::Began(const ST_Touch& touch) {
    const uint32_t id = m_view.TopMostAt(touch.position);
    std::erase_if(m_presses, [&](const Press& p) { return p.fingerId == touch.fingerId; });
    m_presses.push_back(Press{touch.fingerId, id});
    Component* target = m_view.Target(id);
    InputField* field = target && typeid(*target) == typeid(InputField) ? static_cast<InputField*>(target) : nullptr;
    // A touch anywhere else ends the edit of the focused field, as leaving a field does.
    if (field != m_focus.Get()) SetFocus(field);
}

void InputRouter::Ended(const ST_Touch& touch) {
    auto it =
        std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    if (it == m_presses.end()) return;
    const uint32_t pressed = it->target;
    m_presses.erase(it);
    if (pressed == 0 || m_view.TopMostAt(touch.position) != pressed) return;
    Component* target = m_view.Target(pressed);
    if (target && typeid(*target) == typeid(Button)) static_cast<Button*>(target)->Tap();
}

void InputRouter::SetFocus(InputField* field) {
    if (InputField* old = m_focus.Get(); old && old->IsFocused()) old->EndEdit();
    m_focus = field;
    if (field) field->Focus();
}

void InputRouter::Type() {
    InputField* field = m_focus.Get();
    if (!field) return;
    for (const ST_TextEditEvent& e : m_state.TextEdits()) {
        if (e.kind == EN_TEXT_EDIT::Text) {
            field->Insert(e.Text());
        } else if (e.kind == EN_TEXT_EDIT::Backspace) {
            field->Backspace();
        } else {
            m_focus.Reset();
            field->EndEdit();
            return;  // what follows Enter in the same frame belongs to no field
        }
    }
}

bool InputRouter::IsPointerOverUi() const {
    for (const ST_Touch& t : m_state.Touches())
        if (m_view.TopMostAt(t.position) != 0) return true;
    return m_state.Touches().empty() && m_view.TopMostAt(m_state.Mouse().position) != 0;
}

bool InputRouter::IsPointerOverUi(int fingerId) const {
    for (const ST_Touch& t : m_state.Touches())
        if (t.fingerId == fingerId) return m_view.TopMostAt(t.position) != 0;
    return false;
}

}  // namespace platform
