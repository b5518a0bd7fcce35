/*
 * Builds a headless copy of the game screen by hand: the fixture's constructor creates each panel
 * object under "UiGame", points the panels' public fields at one another and at the base world's
 * shell, player, data and agent, and keeps the pointers as members for tests to inspect. Panels
 * start hidden, so their creation runs only once they are shown with their wiring complete.
 * ShowGame then opens the polling panels and runs the short first frame. After that, a test
 * changes values on the own character, the map or the item list, runs frames, and reads the
 * resulting texts, images and animator states.
 */
#pragma once

// The game screen's panels on top of the agent's world, wired as the game scene wires them:
// the status panel, the mini-map, the gains ticker, the revive button, the menu, the
// character sheet with its board, the bag, the chest and the item popup, and an own
// character whose values the tests set.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "support/AgentWorld.h"
#include "ui/UiHTCDVatPham.h"
#include "ui/UiHanhTrang.h"
#include "ui/UiNhanVat.h"
#include "ui/UiRuongChua.h"
#include "ui/UiTTBanDo.h"
#include "ui/UiTTCVNhanDuoc.h"
#include "ui/UiTTSoHuu.h"
#include "ui/UiTTThongTin.h"
#include "ui/UiTTVatPham.h"
#include "ui/UiTTVeThanh.h"
#include "world/MapWorld.h"
#include "world/Npc.h"

namespace uitest {

using platform::GameObject;
using platform::Text;

// Only the state names are filled in, which is enough for tests that ask which state an animator
// is in; no frames are set here.
inline platform::Animator* StatesAnimator(GameObject* go, std::vector<std::string> states) {
    auto* ani = go->AddComponent<platform::Animator>();
    ani->stateNames = std::move(states);
    return ani;
}

// Makes each label of the sheet's lists with the text "0", as the scene's decimal texts.
struct LabelBinder {
    platform::World& world;
    GameObject* parent;
    UiNhanVat* sheet;
    // Both binders of the fixture write into the same map. Since emplace keeps the first entry, a
    // name bound twice would still map to the earlier text while the sheet's field points to the
    // later one.
    std::map<std::string, Text*>& labels;
    // UiNhanVat's SheetLabels and BoardLabels call this with a pointer to member and an object
    // name. Going through that list means a label added there is created and bound here with no
    // change to the fixture.
    template <class Member> void operator()(Member member, std::string_view strName) {
        Text* t = world.CreateObject(std::string(strName), parent)->AddComponent<Text>();
        t->text = "0";
        sheet->*member = t;
        labels.emplace(std::string(strName), t);
    }
};

class GamePanelsWorld : public testsupport::AgentWorld {
public:
    // The order of the sections matters because fields receive plain pointers: the popup comes
    // before the bag, chest and sheet that refer to it, and the menu comes last because it takes
    // the bag, the sheet and the skill panel.
    GamePanelsWorld() {
        platform::World& w = world;
        GameObject* goGame = ui->gameObject()->Find("UiGame");
        // These tags let World::FindWithTag find the three objects, so they are set before any
        // panel can be created.
        ui->gameObject()->SetTag("MainUi");
        shell->gameObject()->SetTag("MainCoreShell");
        player->gameObject()->SetTag("MainPlayer");
        // The panels open as the game opens them, and are wired before they are created.
        for (GameObject* go : {goHanhTrang, goRuongChua, goVeThanh}) go->SetActive(false);
        const auto label = [&](const char* name, GameObject* parent) {
            return w.CreateObject(name, parent)->AddComponent<Text>();
        };

        // Status panel.
        goThongTin = w.CreateObject("UiTTThongTin", goGame);
        // Hidden before the component is added, so that creation waits until ShowGame, when the
        // fields below are filled. The other panels follow the same order.
        goThongTin->SetActive(false);
        thongTin = goThongTin->AddComponent<UiTTThongTin>();
        lifeText = label("SinhLuc", goThongTin);
        manaText = label("NoiLuc", goThongTin);
        lifeBar = w.CreateObject("SinhLucThanh", goThongTin)->AddComponent<platform::Image>();
        manaBar = w.CreateObject("NoiLucThanh", goThongTin)->AddComponent<platform::Image>();
        nameText = label("NhanVat", goThongTin);
        levelText = label("DangCap", goThongTin);
        GameObject* goPortrait = w.CreateObject("DaiDien", goThongTin);
        // Five names start with "Nam" and five with "Nu", each followed by the series in the same
        // order. A character with m_nSex 1 and series_water, for example, is shown as "NuThuy", at
        // index 5 + 2 = 7.
        portrait = StatesAnimator(goPortrait, {"NamKim", "NamMoc", "NamThuy", "NamHoa", "NamTho", "NuKim", "NuMoc",
                                               "NuThuy", "NuHoa", "NuTho"});
        modes = {w.CreateObject("Luyen", goThongTin), w.CreateObject("Chien", goThongTin),
                 w.CreateObject("Sat", goThongTin)};
        thongTin->m_tUiTTTTTinSinhLuc = lifeText;
        thongTin->m_tUiTTTTTinNoiLuc = manaText;
        thongTin->m_iUiTTTTSinhLuc = lifeBar;
        thongTin->m_iUiTTTTNoiLuc = manaBar;
        thongTin->m_tUiTTTTNhanVat = nameText;
        thongTin->m_tUiTTTTDangCap = levelText;
        thongTin->m_goUiTTTTDaiDien = goPortrait;
        thongTin->m_goUiTTTTLuyen = modes[0];
        thongTin->m_goUiTTTTChien = modes[1];
        thongTin->m_goUiTTTTSat = modes[2];
        thongTin->m_scMainPlayer = player;
        thongTin->m_scMainCoreShell = shell;

        // Mini-map.
        goBanDo = w.CreateObject("UiTTBanDo", goGame);
        goBanDo->SetActive(false);
        banDo = goBanDo->AddComponent<UiTTBanDo>();
        mapName = label("Ten", goBanDo);
        goSoLuoc = w.CreateObject("SoLuoc", goBanDo);
        goCamera = w.CreateObject("Camera");
        banDo->m_goMainCamera = goCamera;
        banDo->m_scMainData = data;
        banDo->m_scMainCoreShell = shell;
        banDo->m_tUiTTBDTen = mapName;
        banDo->m_goUiTTBDSoLuoc = goSoLuoc;

        // Ticker.
        goTicker = w.CreateObject("UiTTCVNhanDuoc", goGame);
        goTicker->SetActive(false);
        ticker = goTicker->AddComponent<UiTTCVNhanDuoc>();
        // The text and the animator of a line sit on the same object and are pushed in the same
        // pass, so index i means the same line in all four vectors.
        for (int i = 0; i < 4; ++i) {
            GameObject* goLine = w.CreateObject("Tin" + std::to_string(i), goTicker);
            tickerLines.push_back(goLine->AddComponent<Text>());
            tickerAnis.push_back(StatesAnimator(goLine, {"An", "TonThat"}));
            ticker->m_aTUiTTCVNDTin.emplace_back(tickerLines.back());
            ticker->m_aAniUiTTCVNDTin.emplace_back(tickerAnis.back());
        }

        // Revive: on the object the interface root names.
        veThanh = goVeThanh->AddComponent<UiTTVeThanh>();
        veThanh->m_scMainNetAgent = agent;

        // Item popup under "UiTuongTac".
        goTuongTac = w.CreateObject("UiTuongTac", goGame);
        goTuongTac->AddComponent<platform::RectTransform>();
        canvasTuongTac = goTuongTac->AddComponent<platform::Canvas>();
        goPopup = w.CreateObject("UiTTVatPham", goTuongTac);
        goPopup->SetActive(false);
        goPopup->AddComponent<platform::RectTransform>();
        popup = goPopup->AddComponent<UiTTVatPham>();
        popup->m_scMainPlayer = player;
        GameObject* goTin = w.CreateObject("UiTTVPTin", goPopup);
        goTin->AddComponent<platform::RectTransform>();
        popupText = goTin->AddComponent<Text>();
        goPopupBack = w.CreateObject("UiTTVPNut", goPopup);
        goPopupBack->AddComponent<platform::RectTransform>();
        goPopupBack->AddComponent<platform::Image>();

        // Bag and chest.
        hanhTrang = goHanhTrang->AddComponent<UiHanhTrang>();
        money = label("NganLuong", goHanhTrang);
        // Starts in the form the bag itself writes, which splits the amount at ten thousand:
        // 1234567 reads as 123 before the first word and 4567 before the second.
        money->text =
            "0 v\xb9n 0 l\xee"
            "ng";
        hanhTrang->m_scMainPlayer = player;
        hanhTrang->m_scUiTTVatPham = popup;
        hanhTrang->m_tUiHTNganLuong = money;
        goBag = w.CreateObject("UiHTChuaDo", goHanhTrang);
        goBag->AddComponent<platform::RectTransform>();
        ruongChua = goRuongChua->AddComponent<UiRuongChua>();
        ruongChua->m_scMainPlayer = player;
        ruongChua->m_scUiTTVatPham = popup;

        // Character sheet and its board; the scene's texts are decimal numbers.
        goNhanVat = w.CreateObject("UiNhanVat", goGame);
        goNhanVat->SetActive(false);
        nhanVat = goNhanVat->AddComponent<UiNhanVat>();
        nhanVat->m_scMainPlayer = player;
        nhanVat->m_scUiTTVatPham = popup;
        goBoard = w.CreateObject("UiNVBangTang", goNhanVat);
        // The board has its own inactive flag besides its parent's, so showing the sheet leaves
        // the board hidden until it is activated too.
        goBoard->SetActive(false);
        nhanVat->m_goUiNVBangTang = goBoard;
        LabelBinder sheetBinder{world, goNhanVat, nhanVat, sheetLabels};
        UiNhanVat::SheetLabels(sheetBinder);
        // The board's labels are fields of UiNhanVat as well, so only the parent object differs
        // between the two binders.
        LabelBinder boardBinder{world, goBoard, nhanVat, sheetLabels};
        UiNhanVat::BoardLabels(boardBinder);
        goTrangBi = w.CreateObject("UiNVTrangBi", goNhanVat);
        goTrangBi->AddComponent<platform::RectTransform>();

        // Skill panel and menu.
        goKyNang = goGame->Find("UiKyNang");
        // Reuses the skill panel if the base world already made one, so that "UiGame" does not end
        // up with two children of that name.
        if (!goKyNang) goKyNang = w.CreateObject("UiKyNang", goGame);
        goKyNang->SetActive(false);
        goSoHuu = w.CreateObject("UiTTSoHuu", goGame);
        goSoHuu->SetActive(false);
        soHuu = goSoHuu->AddComponent<UiTTSoHuu>();
        soHuu->m_goUiHanhTrang = goHanhTrang;
        soHuu->m_goUiNhanVat = goNhanVat;
        soHuu->m_goUiKyNang = goKyNang;
        soHuu->m_scUiNhanVat = nhanVat;
        soHuu->m_scUiHanhTrang = hanhTrang;
        soHuu->m_scUiTTTTKenhChat = chat;
        soHuu->m_scMainUi = ui;
        soHuu->m_scMainCoreShell = shell;
        soHuu->m_scMainPlayer = player;
        soHuu->m_scMainNetAgent = agent;
        soHuu->m_scUiLogin = login;

        // The own character.
        goNpc = w.CreateObject("Npc");
        npc = goNpc->AddComponent<Npc>();
        // The panels hold the player, not the character, and reach it through this field; values a
        // test sets on npc show up in them this way.
        player->m_goNpc = goNpc;
    }

    // Shows the game screen with the panels that poll every step. The clock's first frame
    // falls a little short of a step; it is run here, so each frame after it is one step.
    void ShowGame() {
        ui->ActiveChildByName("UiGame");
        // The bag, chest, sheet, item popup and revive box stay hidden here, and a test opens the
        // one it needs.
        for (GameObject* go : {goThongTin, goBanDo, goTicker, goSoHuu}) go->SetActive(true);
        RunFrames(1);
    }

    // Makes the world's map with that sub-world id, and a map table row for each (id, file, name).
    MapWorld* UseMap(int32_t nSubWorldID) {
        // The map is made and handed to the shell on the first call only. Later calls return the
        // same object with a new id, so pointers a test already holds stay valid.
        if (!map) {
            map = world.CreateObject("Map")->AddComponent<MapWorld>();
            map->m_nRegionWidth = 16;
            map->m_nRegionHeight = 32;
            shell->m_scMapWorld = map;
        }
        map->m_nSubWorldID = nSubWorldID;
        return map;
    }
    void AddMapRow(int32_t nId, std::string strFile, std::string strName) {
        // Rows are only appended, and UseMap adds none: after UseMap(5) the table has a row for id
        // 5 only if AddMapRow(5, ...) was called too.
        MainDataDef::ST_MemberMapData row;
        row.nId = nId;
        row.strFile = std::move(strFile);
        row.strName = std::move(strName);
        data->m_stMapData.aStMemberMapData.push_back(std::move(row));
    }

    // An item icon in a room's container, worn in part nPart when given.
    GameObject* AddEquippedIcon(int32_t nPart, platform::Vec3 v3Position) {
        GameObject* goIcon = AddLooseIcon(goTrangBi);
        goIcon->SetLocalPosition(v3Position);
        GameObject* goItem = world.CreateObject("Item", player->gameObject());
        // Filling both halves of the slot ties the icon to an item, which is what sets it apart
        // from a loose icon. nPart must be a valid index of the equipment array; a negative value
        // would turn into a huge one in the cast.
        player->m_ilItemList.m_pirEquipItem[static_cast<size_t>(nPart)].goItem = goItem;
        player->m_ilItemList.m_pirEquipItem[static_cast<size_t>(nPart)].goUiItem = goIcon;
        return goIcon;
    }
    // An icon whose item the lists do not know.
    GameObject* AddLooseIcon(GameObject* parent) {
        GameObject* goIcon = world.CreateObject("UiHTCDVatPham", parent);
        goIcon->SetActive(false);  // made whole before it is created, as from its template
        StatesAnimator(goIcon, {"Normal", "Select"});
        goIcon->AddComponent<UiHTCDVatPham>();
        goIcon->SetActive(true);
        return goIcon;
    }
    // Needs an icon that carries an Animator, as those from the two methods above do; the result
    // is "Normal" or "Select" for them.
    static std::string IconState(const GameObject* goIcon) {
        return goIcon->GetComponent<platform::Animator>()->CurrentState();
    }

    GameObject* goThongTin = nullptr;
    UiTTThongTin* thongTin = nullptr;
    Text* lifeText = nullptr;
    Text* manaText = nullptr;
    platform::Image* lifeBar = nullptr;
    platform::Image* manaBar = nullptr;
    Text* nameText = nullptr;
    Text* levelText = nullptr;
    platform::Animator* portrait = nullptr;
    // In the order Luyen, Chien, Sat, matching the three fields of the status panel.
    std::array<GameObject*, 3> modes{};

    GameObject* goBanDo = nullptr;
    UiTTBanDo* banDo = nullptr;
    Text* mapName = nullptr;
    GameObject* goSoLuoc = nullptr;
    GameObject* goCamera = nullptr;
    // Stays null until the first UseMap, unlike the panel pointers, which the constructor sets.
    MapWorld* map = nullptr;

    GameObject* goTicker = nullptr;
    UiTTCVNhanDuoc* ticker = nullptr;
    std::vector<Text*> tickerLines;
    std::vector<platform::Animator*> tickerAnis;

    UiTTVeThanh* veThanh = nullptr;

    GameObject* goTuongTac = nullptr;
    platform::Canvas* canvasTuongTac = nullptr;
    GameObject* goPopup = nullptr;
    UiTTVatPham* popup = nullptr;
    Text* popupText = nullptr;
    GameObject* goPopupBack = nullptr;

    UiHanhTrang* hanhTrang = nullptr;
    Text* money = nullptr;
    GameObject* goBag = nullptr;
    UiRuongChua* ruongChua = nullptr;

    GameObject* goNhanVat = nullptr;
    UiNhanVat* nhanVat = nullptr;
    GameObject* goBoard = nullptr;
    GameObject* goTrangBi = nullptr;
    // Holds the labels of both the sheet and its board, keyed by the object name given to the
    // binder.
    std::map<std::string, Text*> sheetLabels;

    GameObject* goKyNang = nullptr;
    GameObject* goSoHuu = nullptr;
    UiTTSoHuu* soHuu = nullptr;

    GameObject* goNpc = nullptr;
    Npc* npc = nullptr;
};

}  // namespace uitest
