/*
 * Packs a small folder into a zip-based bundle and reads it back, covering both the normal round
 * trip and archives that are damaged or malformed. The fixture writes the source folder and packs
 * it before a test body starts; the tests then open the result from disk, from memory or
 * asynchronously, and ask for assets by path or bare name together with a kind. Asynchronous
 * results show up when the main thread is pumped, so those tests drive it through PumpUntil.
 * Refused input is expected to give null, false or an empty list, in many cases with a log line
 * that a LogCapture has to be in place to see.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/BundlePacker.h"
#include "support/ContentTestSupport.h"

using namespace platform;
using contenttest::TempFolder;
using contenttest::WriteFile;

namespace {

// Written as the frame table beside Sheet.png and later compared with the loaded sheet's Text(),
// so the table must come back character for character.
const char* const FRAME_TABLE = R"({"nWidth":4,"nHeight":2,"nNumDir":1,"aStObjDropResFrameTextureData":[]})";
// Holds NUL bytes, so its length has to be passed along: 4 for RIFF, 4 for the size field, 4 for
// WAVE and 4 for data make 16. Measured as a C string it would end after 5.
const char* const WAV_BYTES = "RIFF\x04\0\0\0WAVEdata";

// A small folder of every kind, packed into "bundle".
class AssetBundleTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes gtest skip the test body, so the tests can take for granted
    // that "bundle" was packed.
    void SetUp() override {
        MainThread::Reset();
        const auto in = m_tmp.Path() / "in";
        WriteFile(in / "Prefab/Npc/Goblin.prefab", R"({"name":"Goblin"})");
        WriteFile(in / "Scene/MapLogin.scene", R"({"objects":[]})");
        // The low byte is the pixel's index in row order, x + 3 * y for a width of 3, so the six
        // pixels hold 0 to 5 and a swapped row or column would show.
        WriteFile(in / "Sprite/Icon.png",
                  contenttest::EncodePng(3, 2, [](int x, int y) { return 0x10203000u + uint32_t(x + 3 * y); }));
        WriteFile(in / "Sprite/Sheet.png", contenttest::EncodePng(4, 2, [](int, int) { return 0xFFFFFFFFu; }));
        // This file beside Sheet.png is what makes the image a sprite sheet; Icon.png has no such
        // file and loads as a plain texture.
        WriteFile(in / "Sprite/Sheet.frames.json", FRAME_TABLE);
        WriteFile(in / "TextAsset/Tables/Map.json", "[1,2,3]");
        WriteFile(in / "Sound/Hit.wav", std::string_view(WAV_BYTES, 16));
        WriteFile(in / "Sound/Music.ogg", std::string_view("OggS\0\0\0\0", 8));
        ASSERT_TRUE(BundlePacker::Pack(in, m_tmp / "bundle"));
    }
    void TearDown() override { MainThread::Reset(); }

    // Path() gives a filesystem path to build on, while the / operator on the folder itself gives
    // a string, as the bundle calls take it. The source tree sits in "in" and the bundle beside
    // it, so a second packing does not pick up the first one's output.
    TempFolder m_tmp;
};

// Packs the unchanged folder a second time and compares the two archives byte for byte, so
// anything that varies between runs, such as the time of packing or the order of a folder listing,
// must not reach the output. The method check then reads the archive with libzip itself instead of
// AssetBundle.
TEST_F(AssetBundleTest, PackingIsDeterministicAndStoresCompressedKinds) {
    ASSERT_TRUE(BundlePacker::Pack(m_tmp.Path() / "in", m_tmp / "again"));
    EXPECT_EQ(contenttest::ReadFile(m_tmp / "bundle"), contenttest::ReadFile(m_tmp / "again"));

    int code = 0;
    zip_t* z = zip_open((m_tmp / "bundle").c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(z, nullptr);
    struct Case {
        const char* entry;
        uint16_t method;
    };
    // PNG and OGG data is compressed already and is stored as it is; the prefab is JSON text and
    // gets deflated. The damaged-entry test further down depends on the stored PNG.
    for (auto c : {Case{"Assets/AssetBundles/Sprite/Icon.png", ZIP_CM_STORE},
                   Case{"Assets/AssetBundles/Sound/Music.ogg", ZIP_CM_STORE},
                   Case{"Assets/AssetBundles/Prefab/Npc/Goblin.prefab", ZIP_CM_DEFLATE}}) {
        zip_stat_t st;
        // With flags 0 the name lookup is case-sensitive, so this also shows that entries keep the
        // letter case of the source files, even though AssetPaths() reports lower case.
        ASSERT_EQ(zip_stat(z, c.entry, 0, &st), 0) << c.entry;
        EXPECT_EQ(st.comp_method, c.method) << c.entry;
    }
    // Discarding closes the archive without writing anything back to it.
    zip_discard(z);
}

TEST_F(AssetBundleTest, ListsAssetPathsInLowerCaseAndScenePathsAsPacked) {
    auto bundle = AssetBundle::Open(m_tmp / "bundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->ScenePaths(), std::vector<std::string>{"Assets/AssetBundles/Scene/MapLogin.scene"});
    EXPECT_EQ(bundle->AssetPaths(), (std::vector<std::string>{
                                        "assets/assetbundles/prefab/npc/goblin.prefab",
                                        "assets/assetbundles/sound/hit.wav",
                                        "assets/assetbundles/sound/music.ogg",
                                        "assets/assetbundles/sprite/icon.png",
                                        "assets/assetbundles/sprite/sheet.png",
                                        "assets/assetbundles/textasset/tables/map.json",
                                    }));
}

TEST_F(AssetBundleTest, TypedLoadsAnswerOnlyTheirKind) {
    auto bundle = AssetBundle::Open(m_tmp / "bundle");
    ASSERT_NE(bundle, nullptr);
    struct Case {
        const char* path;
        EN_ASSET_KIND kind;
        bool found;
    };
    // A request must match in both path and kind. The goblin prefab is found by full path in
    // either letter case and by bare name, but not as a TextAsset; an image with a frame table
    // answers as SpriteSheet, one without it does not. An unknown path and an empty one both give
    // null.
    const Case cases[] = {
        {"assets/assetbundles/prefab/npc/goblin.prefab", EN_ASSET_KIND::Template, true},
        {"Assets/AssetBundles/Prefab/Npc/Goblin.prefab", EN_ASSET_KIND::Template, true},
        {"goblin", EN_ASSET_KIND::Template, true},  // by name, as effect templates are asked for
        {"goblin", EN_ASSET_KIND::TextAsset, false},
        {"assets/assetbundles/scene/maplogin.scene", EN_ASSET_KIND::Scene, true},
        {"assets/assetbundles/sprite/icon.png", EN_ASSET_KIND::Texture, true},
        {"assets/assetbundles/sprite/icon.png", EN_ASSET_KIND::SpriteSheet, false},
        {"assets/assetbundles/sprite/sheet.png", EN_ASSET_KIND::SpriteSheet, true},
        {"assets/assetbundles/sprite/sheet.frames.json", EN_ASSET_KIND::TextAsset, false},
        {"assets/assetbundles/textasset/tables/map.json", EN_ASSET_KIND::TextAsset, true},
        {"assets/assetbundles/sound/hit.wav", EN_ASSET_KIND::AudioClip, true},
        {"assets/assetbundles/none.prefab", EN_ASSET_KIND::Template, false},
        {"", EN_ASSET_KIND::Template, false},
    };
    for (const auto& c : cases) EXPECT_EQ(bundle->Load(c.path, c.kind) != nullptr, c.found) << c.path;

    auto icon = bundle->Load("icon", EN_ASSET_KIND::Texture);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->Texture(), nullptr);
    EXPECT_EQ(icon->Texture()->width, 3);
    // The byte check below reads pixel (2, 1): index 1 * 3 + 2 = 5, at 4 bytes a pixel, so its
    // bytes are 20 to 23.
    EXPECT_EQ(icon->Texture()->height, 2);
    // Pixel (2, 1) = 0x10203005: bytes R G B A in row order.
    EXPECT_EQ(std::vector<uint8_t>(icon->Texture()->rgba.begin() + 20, icon->Texture()->rgba.begin() + 24),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x05}));
    // Compares pointers, not contents: a repeated load hands back the object made by the first
    // one, so holders of the same asset share it.
    EXPECT_EQ(bundle->Load("icon", EN_ASSET_KIND::Texture), icon) << "one object per asset";

    auto sheet = bundle->Load("sheet", EN_ASSET_KIND::SpriteSheet);
    ASSERT_NE(sheet, nullptr);
    // A sheet carries two things at once, the frame table as its text and the decoded image as its
    // texture.
    EXPECT_EQ(sheet->Text(), FRAME_TABLE);
    EXPECT_EQ(sheet->Texture()->width, 4);
    EXPECT_EQ(bundle->Load("map", EN_ASSET_KIND::TextAsset)->Text(), "[1,2,3]");
    EXPECT_EQ(bundle->Load("goblin", EN_ASSET_KIND::Template)->Text(), R"({"name":"Goblin"})");
    EXPECT_EQ(bundle->Load("hit", EN_ASSET_KIND::AudioClip)->Audio()->format, EN_AUDIO_FORMAT::Wav);
    EXPECT_EQ(bundle->Load("music", EN_ASSET_KIND::AudioClip)->Audio()->format, EN_AUDIO_FORMAT::Ogg);
}

// Walks the asynchronous path through success, an unknown asset and an absent bundle. All three
// finish with IsDone(), so a caller has to look at Value() to tell failure from success.
TEST_F(AssetBundleTest, AsynchronousOpenAndLoadCompleteOnThePump) {
    auto open = AssetBundle::OpenAsync(m_tmp / "bundle");
    ASSERT_TRUE(contenttest::PumpUntil([&] { return open->IsDone(); }));
    ASSERT_NE(open->Value(), nullptr);

    auto load = open->Value()->LoadAsync("assets/assetbundles/textasset/tables/map.json", EN_ASSET_KIND::TextAsset);
    // The pause gives the load time to finish in the background. Nothing pumps meanwhile, so the
    // request must still report that it is not done.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(load->IsDone()) << "completion waits for the main thread";
    ASSERT_TRUE(contenttest::PumpUntil([&] { return load->IsDone(); }));
    ASSERT_NE(load->Value(), nullptr);
    EXPECT_EQ(load->Value()->Text(), "[1,2,3]");

    auto missing = open->Value()->LoadAsync("nothing", EN_ASSET_KIND::TextAsset);
    ASSERT_TRUE(contenttest::PumpUntil([&] { return missing->IsDone(); }));
    EXPECT_EQ(missing->Value(), nullptr);

    // Created after the earlier requests have completed, so the line it finds belongs to the
    // absent bundle.
    LogCapture log;
    auto absent = AssetBundle::OpenAsync(m_tmp / "no-such-bundle");
    ASSERT_TRUE(contenttest::PumpUntil([&] { return absent->IsDone(); }));
    EXPECT_EQ(absent->Value(), nullptr);
    EXPECT_TRUE(log.ContainsText("Loi AssetBundle Open "));
}

TEST_F(AssetBundleTest, LoadAllReportsRisingProgressAndEveryAsset) {
    auto bundle = AssetBundle::Open(m_tmp / "bundle");
    ASSERT_NE(bundle, nullptr);
    auto all = bundle->LoadAllAsync();
    float last = 0.0f;
    bool rose = true;
    // Progress is sampled on each poll and folded into one flag, so a single step backwards or a
    // value outside 0 to 1 at any poll fails the test after the wait. Equal values in a row are
    // allowed.
    ASSERT_TRUE(contenttest::PumpUntil([&] {
        float p = all->Progress();
        rose = rose && p >= last && p >= 0.0f && p <= 1.0f;
        last = p;
        return all->IsDone();
    }));
    EXPECT_TRUE(rose);
    EXPECT_FLOAT_EQ(all->Progress(), 1.0f);
    EXPECT_EQ(all->Value().size(), 7u);  // six assets and the scene
    // With a kind given, LoadAll narrows the result to it: one prefab was packed, so one template
    // comes back.
    EXPECT_EQ(bundle->LoadAll(EN_ASSET_KIND::Template).size(), 1u);
}

// Runs the same steps for both meanings of Close. With true the loaded objects are emptied: the
// shared pointers held here stay valid to call, but Text() is empty and Texture() is null. With
// false the objects keep their content although the bundle is closed.
TEST_F(AssetBundleTest, CloseWithObjectsDestroysThemAndWithoutKeepsThem) {
    for (bool unload : {true, false}) {
        auto bundle = AssetBundle::Open(m_tmp / "bundle");
        ASSERT_NE(bundle, nullptr);
        auto text = bundle->Load("map", EN_ASSET_KIND::TextAsset);
        auto icon = bundle->Load("icon", EN_ASSET_KIND::Texture);
        bundle->Close(unload);
        EXPECT_FALSE(bundle->IsOpen());
        EXPECT_EQ(text->IsDestroyed(), unload);
        EXPECT_EQ(text->Text(), unload ? "" : "[1,2,3]");
        EXPECT_EQ(icon->Texture() == nullptr, unload);
        EXPECT_EQ(bundle->Load("map", EN_ASSET_KIND::TextAsset), nullptr) << "closed bundles load nothing";
        auto late = bundle->LoadAsync("map", EN_ASSET_KIND::TextAsset);
        // On a closed bundle the request is complete as soon as it is returned, with no pump in
        // between, so a caller waiting on it cannot hang.
        EXPECT_TRUE(late->IsDone());
        EXPECT_EQ(late->Value(), nullptr);
    }
}

// Opening one file twice gives two separate sets of objects. Closing the first with destruction
// must leave the second's loaded text intact and still able to load an asset it has not touched
// before.
TEST_F(AssetBundleTest, TwoOpenersOfOneBundleAreIndependent) {
    auto first = AssetBundle::Open(m_tmp / "bundle");
    auto second = AssetBundle::Open(m_tmp / "bundle");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto a = first->Load("map", EN_ASSET_KIND::TextAsset);
    auto b = second->Load("map", EN_ASSET_KIND::TextAsset);
    ASSERT_NE(a, b);
    first->Close(true);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_FALSE(b->IsDestroyed());
    EXPECT_EQ(second->Load("goblin", EN_ASSET_KIND::Template)->Text(), R"({"name":"Goblin"})");
}

TEST(BundlePacker, RefusesPathsThatCannotBeAssetPaths) {
    struct Case {
        const char* file;
        const char* line;
    };
    for (auto c : {Case{"Back\\slash.txt", "Loi BundlePacker path cannot be an asset path"},
                   Case{"Same.txt", "Loi BundlePacker two paths differ only in letter case"}}) {
        TempFolder tmp;
        WriteFile(tmp.Path() / "in" / c.file, "x");
        // Written for both cases and taken away again unless the case is Same.txt. The backslash
        // case is thus left with one file and one reason to be refused, while the other keeps
        // Same.txt and SAME.txt side by side, which needs a file system that tells letter case
        // apart.
        WriteFile(tmp.Path() / "in/SAME.txt", "x");
        if (std::string_view(c.file) != "Same.txt") std::filesystem::remove(tmp.Path() / "in/SAME.txt");
        LogCapture log;
        EXPECT_FALSE(BundlePacker::Pack(tmp.Path() / "in", tmp / "out")) << c.file;
        EXPECT_TRUE(log.ContainsText(c.line)) << c.file;
    }
}

// --- damaged archives ------------------------------------------------------------------

// A zip with exactly these entries, written by libzip without the packer's checks.
std::vector<uint8_t> RawZip(const TempFolder& tmp, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string file = tmp / "raw.zip";
    // The name is reused for every archive built in a test, and ZIP_EXCL makes zip_open fail when
    // the file already exists.
    std::filesystem::remove(file);
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    for (const auto& [name, body] : entries) {
        // The last argument 0 leaves ownership with the caller: libzip neither copies nor frees
        // the buffer. The bodies must therefore live until zip_close, which they do because
        // entries outlives this function.
        zip_source_t* s = zip_source_buffer(z, body.data(), body.size(), 0);
        zip_file_add(z, name.c_str(), s, 0);
    }
    // Entry data is read and written to disk at this point, so the file can be read back only
    // after the close.
    zip_close(z);
    return contenttest::ReadFile(file);
}

// One unacceptable manifest item turns down the whole archive, and it happens at opening, not at a
// later load. Each case is tried from memory, where the given name must appear in the log line,
// and again from a file, since both ways in have to refuse it.
TEST_F(AssetBundleTest, DamagedArchivesAreRefusedWithALine) {
    const std::vector<uint8_t> good = contenttest::ReadFile(m_tmp / "bundle");
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    // Where a path is at fault, the entry it names is really in the archive, so the refusal comes
    // from the path and not from a missing entry. "a" and "A" count as the same path because
    // lookups ignore letter case, though the zip itself holds both.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a zip", std::vector<uint8_t>(200, 'x')},
        {"cut to a half", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"last byte gone", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"no manifest", RawZip(m_tmp, {{"Assets/a.txt", "a"}})},
        {"manifest not JSON", RawZip(m_tmp, {{"bundle.manifest", "{nope"}})},
        {"unknown format", RawZip(m_tmp, {{"bundle.manifest", R"({"format":2,"assets":[]})"}})},
        {"unknown kind",
         RawZip(m_tmp, {{"bundle.manifest", R"({"format":1,"assets":[{"path":"a","kind":"x"}]})"}, {"a", "1"}})},
        {"path leaves the root",
         RawZip(m_tmp, {{"bundle.manifest", R"({"format":1,"assets":[{"path":"a/../../b","kind":"text"}]})"},
                        {"a/../../b", "1"}})},
        {"absolute path",
         RawZip(m_tmp, {{"bundle.manifest", R"({"format":1,"assets":[{"path":"/b","kind":"text"}]})"}, {"/b", "1"}})},
        {"entry missing",
         RawZip(m_tmp, {{"bundle.manifest", R"({"format":1,"assets":[{"path":"a","kind":"text"}]})"}})},
        {"path twice",
         RawZip(m_tmp, {{"bundle.manifest",
                         R"({"format":1,"assets":[{"path":"a","kind":"text"},{"path":"A","kind":"text"}]})"},
                        {"a", "1"},
                        {"A", "2"}})},
        {"sheet without table",
         RawZip(m_tmp, {{"bundle.manifest", R"({"format":1,"assets":[{"path":"a","kind":"sprite"}]})"}, {"a", "1"}})},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(AssetBundle::OpenFromMemory(c.bytes, c.name), nullptr) << c.name;
        EXPECT_TRUE(log.ContainsText("Loi AssetBundle Open " + c.name)) << c.name;
        std::string file = m_tmp / "damaged";
        WriteFile(file, c.bytes);
        EXPECT_EQ(AssetBundle::Open(file), nullptr) << c.name;
    }
}

// Covers faults that opening does not notice, since the archive and manifest are sound and the
// trouble lies in an entry's content. Such a bundle opens, and the load of that asset gives null
// or leaves it out of the list.
TEST_F(AssetBundleTest, DamagedEntriesAndUndecodableContentLoadAsNone) {
    std::vector<uint8_t> bytes = contenttest::ReadFile(m_tmp / "bundle");
    // The stored PNG's bytes lie in the archive as they are: flip one to break its CRC.
    const std::vector<uint8_t> icon =
        contenttest::EncodePng(3, 2, [](int x, int y) { return 0x10203000u + uint32_t(x + 3 * y); });
    // Finding the image works because it is stored uncompressed and EncodePng gives the same bytes
    // here as in SetUp for the same pixels. A deflated entry would not be found this way.
    auto at = std::search(bytes.begin(), bytes.end(), icon.begin(), icon.end());
    ASSERT_NE(at, bytes.end());
    // Flips all eight bits of one byte, so the value is sure to change while lengths and the zip
    // directory stay as they were.
    at[40] ^= 0xFF;
    auto bundle = AssetBundle::OpenFromMemory(bytes, "flipped");
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(bundle->Load("icon", EN_ASSET_KIND::Texture), nullptr);
    EXPECT_TRUE(log.ContainsText("Loi AssetBundle damaged entry Assets/AssetBundles/Sprite/Icon.png"));
    EXPECT_NE(bundle->Load("map", EN_ASSET_KIND::TextAsset), nullptr) << "other entries still load";

    struct Case {
        const char* kind;
        std::string body;
        const char* line;
    };
    for (const auto& c : {Case{"texture", "not a png", "Loi PngDecoder not a PNG within bounds a"},
                          Case{"audio", "MThd", "Loi Asset audio clip is neither WAV nor OGG a"}}) {
        // The kind is spliced into the manifest text: for "texture" the pieces join to
        // {"format":1,"assets":[{"path":"a","kind":"texture"}]}.
        auto raw = RawZip(m_tmp, {{"bundle.manifest",
                                   std::string(R"({"format":1,"assets":[{"path":"a","kind":")") + c.kind + "\"}]}"},
                                  {"a", c.body}});
        auto b = AssetBundle::OpenFromMemory(raw, c.kind);
        ASSERT_NE(b, nullptr) << c.kind;
        LogCapture lines;
        EXPECT_TRUE(b->LoadAll().empty()) << c.kind;
        EXPECT_TRUE(lines.Contains(c.line)) << c.kind;
    }
}

TEST(PngDecoder, RefusesImagesBeyondTheSideLimit) {
    auto png = contenttest::EncodePng(1, 1, [](int, int) { return 0u; });
    // The width is a big-endian number at offset 16, after 8 bytes of signature, 4 of chunk length
    // and 4 of chunk type. The bytes 00 01 00 00 read as 65536, while the pixel data is still that
    // of a 1 by 1 image.
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x00, png[19] = 0x00;  // width 65536 in IHDR
    LogCapture log;
    EXPECT_EQ(Asset::FromBytes(EN_ASSET_KIND::Texture, "big", png, {}), nullptr);
    EXPECT_TRUE(log.Contains("Loi PngDecoder not a PNG within bounds big"));
}

}  // namespace

namespace {

// The three loads are started before any pump, so they overlap on the icon and must still agree on
// one object instead of each making its own.
TEST_F(AssetBundleTest, ConcurrentLoadsShareOneObjectAndCloseDuringLoadIsSafe) {
    auto bundle = AssetBundle::Open(m_tmp / "bundle");
    ASSERT_NE(bundle, nullptr);
    auto a = bundle->LoadAsync("icon", EN_ASSET_KIND::Texture);
    auto b = bundle->LoadAsync("icon", EN_ASSET_KIND::Texture);
    auto all = bundle->LoadAllAsync();
    ASSERT_TRUE(contenttest::PumpUntil([&] { return a->IsDone() && b->IsDone() && all->IsDone(); }));
    EXPECT_EQ(a->Value(), b->Value());
    EXPECT_NE(a->Value(), nullptr);

    auto late = bundle->LoadAllAsync();
    // Closes while the last LoadAllAsync may still be running. That request has to complete
    // regardless, and whatever it delivers must be destroyed already, so no live object slips out
    // after the close. An empty result would satisfy the loop too.
    bundle->Close(true);
    ASSERT_TRUE(contenttest::PumpUntil([&] { return late->IsDone(); }));
    for (const auto& asset : late->Value()) EXPECT_TRUE(asset->IsDestroyed()) << asset->Path();
    EXPECT_TRUE(a->Value()->IsDestroyed());
}

}  // namespace

// LoadTemplate goes one step past Load: it returns the parsed description, which is kept and
// shared, so the repeated calls are compared by pointer. A template that fails to parse is
// remembered as well.
TEST_F(AssetBundleTest, TemplatesAreReadOnceAndARefusedOneSaysSoOnce) {
    const auto in = m_tmp.Path() / "templates";
    WriteFile(in / "Prefab/MissleRes/Fire.prefab", R"({"objects": [{"name": "Fire"}]})");
    // The JSON is well formed; the template is refused because of a component type that does not
    // exist.
    WriteFile(in / "Prefab/MissleRes/Broken.prefab",
              R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchType"}]}]})");
    WriteFile(in / "Prefab/MissleRes/Note.txt", "not a template");
    ASSERT_TRUE(BundlePacker::Pack(in, m_tmp / "templates.bundle"));
    auto bundle = AssetBundle::Open(m_tmp / "templates.bundle");
    ASSERT_TRUE(bundle);

    const auto fire = bundle->LoadTemplate("Assets/AssetBundles/Prefab/MissleRes/Fire.prefab");
    ASSERT_TRUE(fire);
    ASSERT_EQ(fire->objects.size(), 1u);
    EXPECT_EQ(fire->objects[0].name, "Fire");
    // Letter case is ignored, by path and by name, and the description is the same one.
    EXPECT_EQ(bundle->LoadTemplate("ASSETS/ASSETBUNDLES/PREFAB/MISSLERES/FIRE.PREFAB"), fire);
    EXPECT_EQ(bundle->LoadTemplate("fire"), fire);
    EXPECT_FALSE(bundle->LoadTemplate("Assets/AssetBundles/Prefab/MissleRes/Note.txt"));
    EXPECT_FALSE(bundle->LoadTemplate("Assets/AssetBundles/Prefab/MissleRes/Missing.prefab"));

    // Starts after the Note.txt and Missing.prefab requests, so lines from those are not counted.
    // Two requests for the broken template must then leave exactly one line, which shows the
    // second does not parse it again.
    LogCapture log;
    EXPECT_FALSE(bundle->LoadTemplate("Broken"));
    EXPECT_FALSE(bundle->LoadTemplate("Broken"));
    EXPECT_EQ(log.Lines().size(), 1u);

    // Even when loaded objects are kept, the closed bundle gives out no more templates, including
    // one it had already parsed.
    bundle->Close(false);
    EXPECT_FALSE(bundle->LoadTemplate("Fire"));
}
