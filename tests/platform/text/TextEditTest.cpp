/*
 * Drives TextEdit with edit events, either scripted and passed through InputState or built by
 * hand, and checks the text that is left. Each script.NextFrame closes one batch of events, the
 * next input.Update takes it in, and Apply works through it, returning true when the edit ends.
 * The other tests set the text directly to check deletion, the character limit, bad bytes and
 * masking.
 */
#include "platform/text/TextEdit.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInputSource.h"

using platform::InputState;
using platform::ScriptedInputSource;
using platform::TextEdit;

TEST(TextEdit, TypingFillsTheFieldAndEnterEndsTheEdit) {
    ScriptedInputSource script;
    InputState input;
    TextEdit field;
    field.Focus();
    script.Type("xin ch"); script.NextFrame();
    script.Type("ào"); script.Backspace(); script.Type("o"); script.NextFrame();
    // Enter comes before "late" in the same batch, so the text behind it must be dropped.
    script.Enter(); script.Type("late"); script.NextFrame();

    input.Update(script);
    EXPECT_FALSE(field.Apply(input.TextEdits()));
    input.Update(script);
    EXPECT_FALSE(field.Apply(input.TextEdits()));
    EXPECT_EQ(field.Text(), "xin chào");  // the backspace removed the whole "o", not a byte
    input.Update(script);
    EXPECT_TRUE(field.Apply(input.TextEdits()));
    EXPECT_FALSE(field.HasFocus());
    EXPECT_EQ(field.Text(), "xin chào");
    EXPECT_FALSE(field.Apply(input.TextEdits()));  // the end is reported once
}

TEST(TextEdit, BackspaceRemovesWholeCharacters) {
    struct Case { const char* text; int backspaces; const char* want; };
    // In UTF-8 the letter ư takes two bytes and the emoji four, yet one backspace removes either.
    // Backspaces on an empty field change nothing.
    for (auto c : {Case{"abc", 1, "ab"}, Case{"việt", 1, "việ"}, Case{"việt", 2, "vi"}, Case{"ư", 1, ""},
                   Case{"", 3, ""}, Case{"a😀", 1, "a"}}) {
        TextEdit field;
        field.SetText(c.text);
        field.Focus();
        std::vector<platform::ST_TextEditEvent> edits(static_cast<size_t>(c.backspaces));
        for (auto& e : edits) e.kind = platform::EN_TEXT_EDIT::Backspace;
        field.Apply(edits);
        EXPECT_EQ(field.Text(), c.want) << c.text;
    }
}

TEST(TextEdit, UnfocusedFieldIgnoresTypingAndMalformedBytesBecomeReplacements) {
    TextEdit field;
    platform::ST_TextEditEvent e;
    e.kind = platform::EN_TEXT_EDIT::Text;
    e.text[0] = 'a';
    e.textLength = 1;
    field.Apply(std::span(&e, 1));
    EXPECT_EQ(field.Text(), "");
    // The literal is split so that b is not read as a further hex digit. 0xFF cannot occur in
    // UTF-8 and becomes U+FFFD, the bytes EF BF BD; the control byte 0x01 is dropped.
    field.SetText("a\xFF" "b\x01");
    EXPECT_EQ(field.Text(), "a\xEF\xBF\xBD" "b");
}

TEST(TextEdit, CharacterLimitCountsCharacters) {
    TextEdit field;
    field.SetCharacterLimit(3);
    field.SetText("ưưưư");
    EXPECT_EQ(field.Text(), "ưưư");
}

TEST(TextEdit, MaskedFieldShowsOneStarPerCharacter) {
    TextEdit field;
    field.SetMasked(true);
    field.SetText("mậtkhẩu");
    // Seven characters give seven stars although some take several bytes. The text itself is kept,
    // as unmasking shows.
    EXPECT_EQ(field.DisplayText(), "*******");
    field.SetMasked(false);
    EXPECT_EQ(field.DisplayText(), "mậtkhẩu");
}
