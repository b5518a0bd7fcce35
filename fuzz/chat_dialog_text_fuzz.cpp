// Feeds arbitrary relayed chat lines (a channel byte, a name and a text of any UTF-16 units up
// to the widths of their record fields) and arbitrary script dialogs (any 8-bit text, length
// and action fields) to the chat box and the dialog panel, as a hostile player or server would
// send them, then reads both labels through the rich-text parse the drawing uses. No crash,
// hang or sanitizer report; the log holds one line per relayed message of channel 0 or 1 (the
// newest 50), each line opens with its channel's mark and no other, and its colours are the
// label's or channel 1's; a dialog of 2 to 10 parts shows one button per option.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "FuzzFeed.h"
#include "core/ProtocolDef.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/text/RichText.h"
#include "platform/text/Tcvn3.h"
#include "ui/UiTTNoiChuyen.h"
#include "ui/UiTTTTKenhChat.h"
#include "world/MainPlayer.h"

namespace {

using Feed = FuzzFeed;

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Panels {
    Panels() {
        using platform::GameObject;
        GameObject* goChat = world.CreateObject("UiTTTTKenhChat");
        goChat->SetActive(false);
        chat = goChat->AddComponent<UiTTTTKenhChat>();
        chat->m_rtxifUiTTTTKCNoiDung = world.CreateObject("NoiDung", goChat)->AddComponent<platform::InputField>();
        chat->m_goUiTTTTKCBatDau = world.CreateObject("BatDau", goChat);
        chat->m_goUiTTTTKCNhanGui = world.CreateObject("NhanGui", goChat);
        log = world.CreateObject("NGVNNDTin", chat->m_goUiTTTTKCNhanGui.Get())->AddComponent<platform::Text>();
        chat->m_rtxtUiTTTTKCNGVNNDTin = log;
        platform::Animator* mark = world.CreateObject("ChonKenh", goChat)->AddComponent<platform::Animator>();
        mark->stateNames = {"ChonKenh0", "ChonKenh1"};
        chat->m_aniUiTTTTKCChonKenh = mark;

        GameObject* goDialog = world.CreateObject("UiTTNoiChuyen");
        goDialog->SetActive(false);
        dialog = goDialog->AddComponent<UiTTNoiChuyen>();
        dialogText = world.CreateObject("Tin", goDialog)->AddComponent<platform::Text>();
        dialog->m_tUiTTNCTin = dialogText;
        for (int i = 0; i < 9; ++i) {
            GameObject* goNut = world.CreateObject("Nut", goDialog);
            goNut->SetActive(false);
            buttons.push_back(goNut);
            dialog->m_aGoUiTTNCNut.emplace_back(goNut);
            dialog->m_aTUiTTNCNTin.emplace_back(world.CreateObject("Tin", goNut)->AddComponent<platform::Text>());
        }
        player = world.CreateObject("MainPlayer")->AddComponent<MainPlayer>();
        player->m_scUiTTNoiChuyen = dialog;
        dialog->m_scMainPlayer = player;
        chat->m_scMainPlayer = player;
        goChat->SetActive(true);
    }

    platform::World world;
    UiTTTTKenhChat* chat = nullptr;
    platform::Text* log = nullptr;
    UiTTNoiChuyen* dialog = nullptr;
    platform::Text* dialogText = nullptr;
    std::vector<platform::GameObject*> buttons;
    MainPlayer* player = nullptr;
};

constexpr size_t kNameUnits = std::tuple_size_v<decltype(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC::m_aBtName)> / 2;
constexpr size_t kChatUnits = std::tuple_size_v<decltype(ST_PLAYER_SEND_CHAT_ONE_SELECT_SYNC::m_aBtChat)> / 2;
const platform::Color kBase{1, 1, 1, 1};

// The log as drawn: as many lines as lines kept, each opening with the mark of its channel,
// in the label's colour or, on channel 1, in the channel's own.
void CheckLog(const std::string& text, size_t nLines, std::vector<platform::ST_TextRun>& runs) {
    platform::Color channel1;
    Check(platform::RichText::ParseHexColor("#71E2B1FF", channel1));
    platform::RichText::Parse(text, kBase, runs);
    size_t nBreaks = 0;
    bool bLineStart = true;
    int nSprite = 0;
    for (const platform::ST_TextRun& r : runs) {
        if (r.kind == platform::EN_TEXT_RUN_KIND::LineBreak) {
            Check(!bLineStart);
            ++nBreaks;
            bLineStart = true;
            continue;
        }
        if (bLineStart) {
            Check(r.kind == platform::EN_TEXT_RUN_KIND::Sprite && (r.sprite == 1 || r.sprite == 2));
            nSprite = r.sprite;
            bLineStart = false;
            continue;
        }
        Check(r.kind == platform::EN_TEXT_RUN_KIND::Text);
        Check(r.color == kBase || (nSprite == 2 && r.color == channel1));
    }
    Check(bLineStart);
    Check(nBreaks == nLines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    Panels p;
    Feed feed(std::span<const uint8_t>(data, size));
    std::u16string name, chat;
    std::string utf8;
    std::vector<platform::ST_TextRun> runs;
    size_t nLines = 0;
    for (int op = 0; op < 200 && !feed.Empty(); ++op) {
        const uint8_t kind = feed.Byte();
        if (kind % 8 < 6) {
            const int32_t nId = kind % 8 < 4 ? kind % 2 : feed.Byte();
            name.clear();
            chat.clear();
            for (size_t n = feed.Byte() % (kNameUnits + 1); n > 0; --n) name.push_back(feed.Unit());
            for (size_t n = feed.Byte() % (kChatUnits + 1); n > 0; --n) chat.push_back(feed.Unit());
            p.chat->ThemNhanGuiTin(nId, name, chat);
            if (nId == 0 || nId == 1) nLines = std::min<size_t>(nLines + 1, UiTTTTKenhChat::MAX_NUM_DONG_NHAN_GUI);
            CheckLog(p.log->text, nLines, runs);
        } else if (kind % 8 == 6) {
            ST_PLAYER_SCRIPTACTION_SYNC script;
            script.m_nOperateType = feed.Byte() % 2;
            script.m_bUIId = feed.Byte() % 2;
            script.m_bParam1 = feed.Byte() % 2;
            const size_t nLen = static_cast<size_t>(feed.Byte() | feed.Byte() << 8) % 320;
            script.m_nBufferLen = static_cast<int32_t>(nLen);
            for (size_t i = 0; i < std::min(nLen, script.m_pContent.size()); ++i) script.m_pContent[i] = feed.Byte();
            const bool bWasShown = p.dialog->gameObject()->ActiveSelf();
            p.player->OnScriptAction(script);
            const size_t nText = std::min(nLen, script.m_pContent.size());
            const size_t nParts = 1 + static_cast<size_t>(std::count(
                                          script.m_pContent.begin(),
                                          script.m_pContent.begin() + static_cast<std::ptrdiff_t>(nText), '|'));
            const bool bDialog = nText > 0 && script.m_nOperateType == 0 && script.m_bUIId == 0 &&
                                 script.m_bParam1 == 0 && nParts >= 2 && nParts <= 10;
            Check(p.dialog->gameObject()->ActiveSelf() == (bWasShown || bDialog));
            if (bDialog) {
                size_t nShown = 0;
                for (platform::GameObject* b : p.buttons) nShown += b->ActiveSelf() ? 1u : 0u;
                Check(nShown == nParts - 1);
            }
            utf8.clear();
            platform::Tcvn3::AppendUtf8(p.dialogText->text, utf8);
            platform::RichText::Parse(utf8, kBase, runs);
        } else {
            const uint8_t b = feed.Byte();
            if (b % 4 == 0) {
                p.chat->CreateAgain();
                nLines = 0;
                CheckLog(p.log->text, nLines, runs);
            } else {
                p.dialog->LuaChon(static_cast<int8_t>(b));
                Check(!p.dialog->gameObject()->ActiveSelf());
            }
        }
    }
    return 0;
}
