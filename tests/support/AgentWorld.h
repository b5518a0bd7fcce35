/*
 * Gives a test a running client scene without a scene file. The constructor makes the root objects
 * inactive, adds the components, connects their references and only then activates the roots, so
 * no creation code meets a half-wired scene. A test then acts through the public pointers,
 * advances time with RunFrames or RunUntil, and reads the screens with helpers such as
 * ShownLoginScreen and ShownList. The data folder override and the resource root are set through
 * static functions, outside this object, and are put back on destruction; two worlds alive at once
 * in one process would overwrite each other's settings.
 */
#pragma once

// The long-lived components of the first scene that the network agent drives, built in code
// and wired as the scene description wires them, with a frame loop of one fixed step per
// frame.

#include "core/MainNetAgent.h"
#include "core/NetWorkClient.h"
#include "core/PoolDataType.h"
#include "data/MainData.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/FrameLoop.h"
#include "platform/InputField.h"
#include "platform/ManualClock.h"
#include "platform/Animator.h"
#include "platform/content/Resources.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/content/DataFolder.h"
#include "ui/MainUi.h"
#include "ui/UiDangNhap.h"
#include "ui/UiLogin.h"
#include "ui/UiMayChu.h"
#include "ui/UiNguHanh.h"
#include "ui/UiTTNoiChuyen.h"
#include "ui/UiTTTTKenhChat.h"
#include "ui/UiThanhCong.h"
#include "ui/UiThongBao.h"
#include "ui/UiThonLang.h"
#include "support/ListBundle.h"
#include "world/MainCoreShell.h"
#include "world/MainPlayer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <stdlib.h>

namespace testsupport {

class AgentWorld {
public:
    // makeLink: the agent's client talks through that link instead of a socket.
    explicit AgentWorld(const NetWorkClient::LinkMaker& makeLink = {}) {
        using platform::GameObject;
        // Children created below an inactive root wait with it, so switching off the five roots is
        // enough to hold back the whole scene.
        auto root = [&](const char* name) {
            GameObject* o = world.CreateObject(name);
            o->SetActive(false);  // wired first, created on activation
            return o;
        };
        GameObject* goShell = root("MainCoreShell");
        GameObject* goData = root("MainData");
        GameObject* goPlayer = root("MainPlayer");
        GameObject* goUi = root("MainUi");
        GameObject* goAgent = root("MainNetAgent");

        shell = goShell->AddComponent<MainCoreShell>();
        data = goData->AddComponent<MainData>();
        // Each world remembers its login in its own folders, so tests running side by side
        // never read one another's saved account, and none touches the user's own.
        platform::DataFolder::SetOverride((m_folder.path / "data").string());
        // Has to be set before the roots are activated, so that a login read during creation
        // already comes from this folder.
        data->LoginKeyStore().SetDirectory(m_folder.path / "config");
        player = goPlayer->AddComponent<MainPlayer>();
        agent = goAgent->AddComponent<MainNetAgent>();

        goUpdate = world.CreateObject("UiCapNhap", goUi);
        GameObject* goLogin = world.CreateObject("UiLogin", goUi);
        world.CreateObject("UiLoad", goUi);
        GameObject* goGame = world.CreateObject("UiGame", goUi);
        goRuongChua = world.CreateObject("UiRuongChua", goGame);
        goHanhTrang = world.CreateObject("UiHanhTrang", goGame);
        goVeThanh = world.CreateObject("UiTTVeThanh", goGame);
        GameObject* goChat = world.CreateObject("UiTTTTKenhChat", goGame);
        goDialog = world.CreateObject("UiTTNoiChuyen", goGame);

        // These children of the login root are the screens that ShownLoginScreen and PrevScreen
        // report, so tests compare against the names given here.
        GameObject* goMayChu = world.CreateObject("UiMayChu", goLogin);
        GameObject* goDangNhap = world.CreateObject("UiDangNhap", goLogin);
        GameObject* goThongBao = world.CreateObject("UiThongBao", goLogin);
        GameObject* goThanhCong = world.CreateObject("UiThanhCong", goLogin);
        GameObject* goThonLang = world.CreateObject("UiThonLang", goLogin);
        GameObject* goNguHanh = world.CreateObject("UiNguHanh", goLogin);

        ui = goUi->AddComponent<MainUi>();
        login = goLogin->AddComponent<UiLogin>();
        box = goThongBao->AddComponent<UiThongBao>();
        boxText = world.CreateObject("Text", goThongBao)->AddComponent<platform::Text>();
        mayChu = goMayChu->AddComponent<UiMayChu>();
        serverButton = world.CreateObject("BienKinh", goMayChu)->AddComponent<platform::Button>();
        dangNhap = goDangNhap->AddComponent<UiDangNhap>();
        account = world.CreateObject("Account", goDangNhap)->AddComponent<platform::InputField>();
        password = world.CreateObject("Password", goDangNhap)->AddComponent<platform::InputField>();
        thanhCong = goThanhCong->AddComponent<UiThanhCong>();
        thonLang = goThonLang->AddComponent<UiThonLang>();
        villageButton = world.CreateObject("BaLang", goThonLang)->AddComponent<platform::Button>();
        nguHanh = goNguHanh->AddComponent<UiNguHanh>();
        metalButton = world.CreateObject("UiNHKim", goNguHanh)->AddComponent<platform::Button>();
        newName = world.CreateObject("UiNHTen", goNguHanh)->AddComponent<platform::InputField>();
        chat = goChat->AddComponent<UiTTTTKenhChat>();
        chatInput = world.CreateObject("NoiDung", goChat)->AddComponent<platform::InputField>();
        // Only the object is switched off. The component pointer stays valid, so a test can fill
        // in the text later.
        chatInput->gameObject()->SetActive(false);
        chatStart = world.CreateObject("BatDau", goChat);
        chatLogArea = world.CreateObject("NhanGui", goChat);
        chatLog = world.CreateObject("NGVNNDTin", chatLogArea)->AddComponent<platform::Text>();
        chatMark = world.CreateObject("ChonKenh", goChat)->AddComponent<platform::Animator>();
        // The animator is built without loaded content, so its state names are supplied by hand.
        chatMark->stateNames = {"ChonKenh0", "ChonKenh1"};
        dialog = goDialog->AddComponent<UiTTNoiChuyen>();
        dialogText = world.CreateObject("Tin", goDialog)->AddComponent<platform::Text>();
        // Object and label of answer i are stored at index i both in this class's vectors and in
        // the dialog's own lists. Keep the four in step, because a test that uses dialogButtons[i]
        // expects the dialog to mean the same button.
        for (int i = 0; i < 9; ++i) {
            GameObject* goNut = world.CreateObject("Nut" + std::to_string(i), goDialog);
            goNut->SetActive(false);
            dialogButtons.push_back(goNut);
            dialogLabels.push_back(world.CreateObject("Tin", goNut)->AddComponent<platform::Text>());
            dialog->m_aGoUiTTNCNut.emplace_back(goNut);
            dialog->m_aTUiTTNCNTin.emplace_back(dialogLabels.back());
        }
        // The dialog opens only when a script shows one.
        goDialog->SetActive(false);

        // From here on the references are connected by hand. A component that gains a new
        // reference must get it in this block, before the roots are activated below.
        ui->m_goUiUpdate = goUpdate;
        ui->m_goUiLogin = goLogin;
        ui->m_goUiTTVeThanh = goVeThanh;
        ui->m_scMainData = data;
        ui->m_scUiLogin = login;
        ui->m_scUiThanhCong = thanhCong;
        login->m_scMainNetAgent = agent;
        login->m_scUiThongBao = box;
        box->m_txMSG = boxText;
        mayChu->m_btBienKinh = serverButton;
        dangNhap->m_scMainNetAgent = agent;
        dangNhap->m_scUiLogin = login;
        dangNhap->m_scMainData = data;
        dangNhap->m_ipAccount = account;
        dangNhap->m_ipPassword = password;
        thanhCong->m_scMainNetAgent = agent;
        thanhCong->m_scUiLogin = login;
        thanhCong->m_scMainData = data;
        thanhCong->m_scUiNguHanh = nguHanh;
        thonLang->m_btChonBaLang = villageButton;
        nguHanh->m_btUiNHKim = metalButton;
        nguHanh->m_ipUiNHTen = newName;
        nguHanh->m_scMainData = data;
        nguHanh->m_scMainNetAgent = agent;
        nguHanh->m_scMainCoreShell = shell;
        nguHanh->m_scUiThonLang = thonLang;
        nguHanh->m_scUiThanhCong = thanhCong;
        nguHanh->m_scUiLogin = login;
        chat->m_rtxifUiTTTTKCNoiDung = chatInput;
        chat->m_goUiTTTTKCBatDau = chatStart;
        chat->m_rtxtUiTTTTKCNGVNNDTin = chatLog;
        chat->m_goUiTTTTKCNhanGui = chatLogArea;
        chat->m_aniUiTTTTKCChonKenh = chatMark;
        chat->m_scMainNetAgent = agent;
        chat->m_scMainPlayer = player;
        dialog->m_tUiTTNCTin = dialogText;
        dialog->m_scMainPlayer = player;
        player->m_scMainNetAgent = agent;
        player->m_scMainCoreShell = shell;
        player->m_scMainData = data;
        player->m_scUiTTNoiChuyen = dialog;

        agent->m_scUiLogin = login;
        agent->m_scUiMayChu = mayChu;
        agent->m_scUiDangNhap = dangNhap;
        agent->m_scUiThanhCong = thanhCong;
        agent->m_scUiTTTTKenhChat = chat;
        agent->m_scMainCoreShell = shell;
        agent->m_scMainUi = ui;
        agent->m_scMainPlayer = player;
        agent->m_goUiRuongChua = goRuongChua;
        agent->m_goUiHanhTrang = goHanhTrang;
        agent->m_nSeri = 0x0BADF00D;
        // Shorter than the 5 seconds that RunUntil allows by default, so a connection attempt that
        // runs into this limit can still be seen through within one call.
        agent->m_nConnectWaitMs = 3000;
        agent->m_fAutoReconnectSeconds = 0.05f;
        // An empty maker converts to false and leaves the agent's own client in place. The
        // exchange happens before activation, so the agent never starts with the client that is
        // being replaced.
        if (makeLink) agent->m_nwClient = std::make_unique<NetWorkClient>(makeLink);

        // The order matters: the agent comes last, when the shell, data, player and screens it
        // refers to are already active.
        for (GameObject* o : {goShell, goData, goPlayer, goUi, goAgent}) o->SetActive(true);
    }

    // Puts the resource root back only if UseListBundle changed it. The members are destroyed
    // after this body, the world before the temporary folder.
    ~AgentWorld() {
        if (m_bListBundle) platform::Resources::SetRoot(m_strResourceRoot);
    }

    // Makes the character-list bundle of ListBundle.h the one the list opens, from an asset
    // folder of this world's own; the resource folder goes back when the world goes.
    bool UseListBundle() {
        const std::filesystem::path assets = m_folder.path / "assets";
        // When writing fails, nothing has been switched yet, and the resource root stays as it
        // was.
        if (!testsupport::WriteListBundle(assets)) return false;
        // The old root is saved on the first call only. A second call would otherwise save this
        // world's own asset folder and restore that at the end.
        if (!m_bListBundle) m_strResourceRoot = platform::Resources::Root();
        m_bListBundle = true;
        // The root must be switched before the list loads its bundle. If the load then fails, the
        // new root stays in force until the destructor runs.
        platform::Resources::SetRoot(assets.string());
        thanhCong->LoadAllABAndGO();
        return thanhCong->m_abThanhCong != nullptr;
    }

    // What a list screen (the character list or the creation screen) shows: its models, by
    // the template each came from, in child order, and the cards' texts.
    struct ST_Shown {
        // `name` and `level` stay empty for a model that has no card after it.
        std::string model;
        std::string name;
        std::string level;
        // Lets a test compare a whole list with the expected one in a single step.
        bool operator==(const ST_Shown&) const = default;
    };
    // A model is recognised by its Animator, which separates it from cards and buttons. Objects
    // queued for destruction are still among the children until they are removed, so they are left
    // out; otherwise a rebuilt list would show old and new models together. Only direct children
    // are searched.
    static std::vector<platform::GameObject*> Models(const platform::GameObject& screen) {
        std::vector<platform::GameObject*> out;
        for (platform::GameObject* c : screen.Children())
            if (!c->IsDestroyQueued() && c->GetComponent<platform::Animator>()) out.push_back(c);
        return out;
    }
    // A card belongs to the nearest model before it in child order. Children A, UiTCTin, B give A
    // with the card's texts and B with empty ones, and a card ahead of the first model is ignored.
    // A card must contain both UiTCTTen and UiTCTCap with a Text on each.
    std::vector<ST_Shown> ShownList() const {
        std::vector<ST_Shown> out;
        for (platform::GameObject* c : thanhCong->gameObject()->Children()) {
            if (c->IsDestroyQueued()) continue;
            if (c->GetComponent<platform::Animator>()) out.push_back({c->Name(), "", ""});
            else if (c->Name() == "UiTCTin" && !out.empty()) {
                out.back().name = c->Find("UiTCTTen")->GetComponent<platform::Text>()->text;
                out.back().level = c->Find("UiTCTCap")->GetComponent<platform::Text>()->text;
            }
        }
        return out;
    }
    // Counts live models in the same order as ShownList, so index i means the same entry in both.
    // An index past the end gives null.
    platform::GameObject* ListModel(size_t i) const {
        const auto models = Models(*thanhCong->gameObject());
        return i < models.size() ? models[i] : nullptr;
    }

    // Runs frames until the condition holds, at most `limit` of wall time (the servers answer
    // in real time).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        // Measured on the steady clock, not on the scene's ManualClock, which moves with the
        // frames and says nothing about how long a server takes.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            // The frame comes before the check, so even a condition that already holds is answered
            // after one more frame.
            loop.RunFrame();
            if (done()) return true;
            // Leaves the processor to the threads that answer, instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look after the deadline. With a limit of 0 no frame runs, and this check alone
        // decides.
        return done();
    }
    // Runs without pauses, so it suits work that depends on frames rather than on a server's
    // answer. Zero or a negative count does nothing.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame();
    }

    // The login-root screen on show, or "" when none or several are.
    std::string ShownLoginScreen() const {
        // Uses each child's own active flag, so the result does not depend on whether the login
        // root itself is on. The second active child ends the search, so a name is returned only
        // when exactly one screen is on.
        std::string shown;
        for (platform::GameObject* child : login->gameObject()->Children()) {
            if (!child->ActiveSelf()) continue;
            if (!shown.empty()) return "";
            shown = child->Name();
        }
        return shown;
    }
    std::string PrevScreen() const { return login->m_goPrevChild ? login->m_goPrevChild->Name() : ""; }
    PoolDataType& Pool() { return shell->m_pdtPoolDataType; }
    // Refers to the client the agent holds at the moment of the call, so ask again after the
    // agent's client has been replaced.
    NetWorkClient& Client() { return *agent->GetNetWorkClient(); }

    struct TempFolder {
        TempFolder() {
            // mkdtemp writes the final name over the X characters, so it needs this writable
            // string and not a literal. If it fails, the path stays empty and the destructor
            // deletes nothing.
            std::string pattern = (std::filesystem::temp_directory_path() / "agentworld-XXXXXX").string();
            if (mkdtemp(pattern.data())) path = pattern;
        }
        ~TempFolder() {
            // The override is taken back before the folder is removed, so it does not go on naming
            // a deleted folder. The error_code form keeps a failed removal from throwing out of
            // the destructor.
            platform::DataFolder::SetOverride("");
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    // Declared before the world so that it outlives every component that writes into it.
    TempFolder m_folder;

    platform::World world;
    // Integer division gives 55555, the length in microseconds of one of 18 steps per second.
    platform::ManualClock clock{18, 1000000 / 18};
    // Built from the two members above it, so it has to stay declared after them.
    platform::FrameLoop loop{world, clock};

    // These pointers are borrowed from the objects in `world`; nothing here deletes them. One
    // becomes invalid when its object is destroyed, even while this class lives on.
    MainCoreShell* shell = nullptr;
    MainData* data = nullptr;
    MainPlayer* player = nullptr;
    MainNetAgent* agent = nullptr;
    MainUi* ui = nullptr;
    UiLogin* login = nullptr;
    UiThongBao* box = nullptr;
    platform::Text* boxText = nullptr;
    UiMayChu* mayChu = nullptr;
    platform::Button* serverButton = nullptr;
    UiDangNhap* dangNhap = nullptr;
    platform::InputField* account = nullptr;
    platform::InputField* password = nullptr;
    UiThanhCong* thanhCong = nullptr;
    UiThonLang* thonLang = nullptr;
    platform::Button* villageButton = nullptr;
    UiNguHanh* nguHanh = nullptr;
    platform::Button* metalButton = nullptr;
    platform::InputField* newName = nullptr;
    UiTTTTKenhChat* chat = nullptr;
    platform::InputField* chatInput = nullptr;
    platform::GameObject* chatStart = nullptr;
    platform::Text* chatLog = nullptr;
    platform::GameObject* chatLogArea = nullptr;
    platform::Animator* chatMark = nullptr;
    UiTTNoiChuyen* dialog = nullptr;
    platform::Text* dialogText = nullptr;
    std::vector<platform::GameObject*> dialogButtons;
    std::vector<platform::Text*> dialogLabels;
    platform::GameObject* goDialog = nullptr;
    platform::GameObject* goUpdate = nullptr;
    platform::GameObject* goRuongChua = nullptr;
    platform::GameObject* goHanhTrang = nullptr;
    platform::GameObject* goVeThanh = nullptr;

private:
    // Set together with the saved root below, and tells the destructor whether there is anything
    // to restore.
    bool m_bListBundle = false;
    std::string m_strResourceRoot;
};

}  // namespace testsupport
