// Notifications, the generator, files, audio, host and log bookkeeping.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core_fixture.h"
#include "support/FifoWatchdog.h"
#include "support/Scratch.h"

using namespace eng;
using coretest::CoreTest;

// --- notification centre

TEST_F(CoreTest, ObserversRemovedDuringAPostAreNotCalled) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    std::vector<std::string> calls;
    // Observers are expected to be called in the order they were added, so a's handler runs before
    // b's turn and can change the list while the post is still walking it.
    nc->addObserver(
        a,
        [&](Ref*) {
            calls.push_back("a");
            nc->removeObserver(a, "coinUpdate");  // itself
            // This drops b's entries under both names, which is why the later "bloodSucess" post
            // records nothing.
            nc->removeAllObservers(b);            // one not yet called
            nc->addObserver(
                c, [&](Ref*) { calls.push_back("c"); }, "coinUpdate");
        },
        "coinUpdate");
    nc->addObserver(
        b, [&](Ref*) { calls.push_back("b"); }, "coinUpdate");
    nc->addObserver(
        b, [&](Ref*) { calls.push_back("other"); }, "bloodSucess");
    nc->postNotification("coinUpdate");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));  // the one added waits for the next post
    // Cleared so that the next comparison shows the second round of posts alone.
    calls.clear();
    nc->postNotification("coinUpdate");
    nc->postNotification("bloodSucess");
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    // Three entries at the start, less a's one and b's two, plus the one added for c, leaves 1.
    EXPECT_EQ(nc->observerCount(), 1u);
}

TEST_F(CoreTest, ObserverRemovingItsNodeInItsHandler) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    Node* dialog = addNode();
    Headless::step();  // only the scene holds the node now
    nc->addObserver(
        dialog,
        [dialog](Ref*) {
            dialog->removeFromParent();  // its exit would unregister; here the destructor does
            dialog->setTag(2);           // still alive inside the handler
        },
        "noMovesLayerClose");
    // The handler drops the scene's reference, the last one held outside the centre, so the post
    // itself has to keep the observer alive until the handler returns.
    nc->postNotification("noMovesLayerClose");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(nc->observerCount(), 0u);
    // A leftover entry would run a handler whose captured dialog pointer no longer points to a
    // live node.
    nc->postNotification("noMovesLayerClose");
}

TEST_F(CoreTest, DeadObserversAreForgotten) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    int calls = 0;
    {
        // The node never gets a parent, so the autorelease pool holds its only reference. If the
        // centre retained its observers, the node would outlive the step below and the handler
        // would be called.
        Node* gone = Node::create();
        nc->addObserver(
            gone, [&](Ref*) { ++calls; }, "coinSucess");
        nc->addObserver(
            gone, [&](Ref*) { ++calls; }, "coinSucess");  // once per observer and name
        EXPECT_EQ(nc->observerCount(), 1u);
    }
    Headless::step();  // the pool frees the node
    nc->postNotification("coinSucess");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(nc->observerCount(), 0u);
}

TEST_F(CoreTest, SenderFilter) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    Node* obs = addNode();
    Node* s1 = addNode();
    Node* s2 = addNode();
    int calls = 0;
    // The last argument limits the observer to posts sent by s1. A post that names no sender still
    // gets through, so a handler with a filter must be ready for a null sender.
    nc->addObserver(
        obs,
        [&](Ref* sender) {
            EXPECT_TRUE(sender == s1 || sender == nullptr);
            ++calls;
        },
        "n", s1);
    nc->postNotification("n", s2);
    nc->postNotification("n", s1);
    nc->postNotification("n");
    // The post from s2 is filtered out; the one from s1 and the one without a sender make 2.
    EXPECT_EQ(calls, 2);
}

// --- one owner for a node's observers

namespace {
// A dialog as the screens write one: observes while on the scene.
class ObservingDialog : public Node {
public:
    // The dialog starts with the pool's reference only, so it must be added to a parent before the
    // pool is next drained. The calls vector is borrowed and has to outlive the dialog.
    static ObservingDialog* create(std::vector<std::string>* calls, const std::string& name) {
        auto* d = new ObservingDialog();
        d->calls_ = calls;
        d->name_ = name;
        d->autorelease();
        return d;
    }
    void onEnter() override {
        Node::onEnter();
        // The handlers capture the raw this pointer, so their entries must be gone before the
        // dialog is destroyed; onExit sees to that.
        observers_.observe("coinUpdate", [this](Ref*) { calls_->push_back(name_ + ".coin"); });
        observers_.observe("noMovesLayerClose", [this](Ref*) {
            calls_->push_back(name_ + ".close");
            // Leaving the parent runs onExit, which unregisters both names while this very handler
            // is still executing.
            removeFromParent();  // closes itself inside the post
        });
    }
    void onExit() override {
        observers_.stopObserving();
        Node::onExit();
    }
    // Held by value, so the entries also go when the dialog is destroyed without an exit.
    Observers observers_{this};

private:
    std::vector<std::string>* calls_ = nullptr;
    std::string name_;
};
}  // namespace

TEST_F(CoreTest, ObserversLeaveWithTheirDialogEvenInsideAPost) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    std::vector<std::string> calls;
    auto* first = ObservingDialog::create(&calls, "first");
    auto* second = ObservingDialog::create(&calls, "second");
    scene->addChild(first);
    scene->addChild(second);
    Headless::step();  // only the scene holds them now
    // Two dialogs observing two names each. They register on entering, so the count also shows
    // that both are running on the scene.
    EXPECT_EQ(nc->observerCount(), 4u);

    // The first closes and stops observing mid-post; the second still hears
    // this post, then closes too.
    nc->postNotification("noMovesLayerClose");
    EXPECT_EQ(calls, (std::vector<std::string>{"first.close", "second.close"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(nc->observerCount(), 0u);

    Headless::step();  // the pool destroys both dialogs
    calls.clear();
    // Both handlers would write through a destroyed dialog if any entry had survived, so the posts
    // are made only to show that nobody answers.
    nc->postNotification("coinUpdate");
    nc->postNotification("noMovesLayerClose");
    EXPECT_TRUE(calls.empty());
}

TEST_F(CoreTest, ObserversStopAllAtOnceAndOnDestruction) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    Node* owner = addNode();
    int calls = 0;
    {
        Observers observers(owner);
        // The handler removes its own entry while running, and it uses the captured reference to
        // do so; the closure therefore has to stay intact until the call ends.
        observers.observe("coinUpdate", [&](Ref*) {
            ++calls;
            observers.stopObserving();  // from inside its own post, "bloodSucess" too
        });
        // A second observe for the same name is ignored and does not replace the first. Had it
        // replaced it, calls would be 100; had both run, 101.
        observers.observe("coinUpdate", [&](Ref*) { calls += 100; });  // once per name
        observers.observe("bloodSucess", [&](Ref*) { calls += 10; });
        EXPECT_TRUE(observers.isObserving());
        nc->postNotification("coinUpdate");
        nc->postNotification("bloodSucess");
        // Only the first handler ran: the 10 for "bloodSucess" is missing because stopObserving
        // had already dropped that name.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(observers.isObserving());
        // The helper can be used again after stopping. This entry is still live when the scope
        // ends, so the destructor has something to remove.
        observers.observe("coinSucess", [&](Ref*) { ++calls; });
    }
    // The helper died before its (still living) owner: nothing is left behind.
    EXPECT_EQ(nc->observerCount(), 0u);
    nc->postNotification("coinSucess");
    EXPECT_EQ(calls, 1);
}

// --- generator

TEST(CoreRandom, MatchesPosixLrand48) {
    // Each row holds a seed and the first four values that must follow it, fixed here so that the
    // sequence does not rest on the platform's C library alone.
    const struct {
        long seed;
        long first[4];
    } known[] = {
        {0, {366850414, 1610402240, 206956554, 1869309841}},
        {1, {89400484, 976015093, 1792756325, 721524505}},
        {42, {1598855263, 735945821, 238553827, 906966006}},
        {1700000000, {1937735662, 2070459968, 902077066, 367814673}},
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.seed);
        // Qualified because stdlib.h declares functions of the same names globally, and with the
        // using directive a bare call would be ambiguous.
        eng::srand48(k.seed);
        for (long v : k.first) EXPECT_EQ(eng::lrand48(), v);
    }
    // And against the C library itself, including seeds beyond 32 bits and
    // negative ones, and the other two outputs of the family.
    for (long seed : {0L, 7L, -1L, 1735000000L, 0x123456789AL}) {
        SCOPED_TRACE(seed);
        Rand48 r;
        r.seed(seed);
        ::srand48(seed);
        // The three loops share one seeding. Each output must advance the same state by exactly
        // one step per call, or everything after the first difference would disagree.
        for (int i = 0; i < 100; ++i) ASSERT_EQ(r.next(), ::lrand48());
        for (int i = 0; i < 10; ++i) ASSERT_EQ(r.nextSigned(), ::mrand48());
        // Exact comparison is right here: the result is a 48-bit integer divided by 2^48, which a
        // double holds without rounding.
        for (int i = 0; i < 10; ++i) ASSERT_EQ(r.nextDouble(), ::drand48());
    }
}

TEST(CoreRandom, HeadlessSeedsFromTheClockStart) {
    Headless::Options o;
    // No seed is set in the options, so the clock's start value has to serve as the seed.
    o.clockStart = 1234;
    Headless::setUp(o);
    long a = eng::lrand48();
    eng::srand48(1234);
    EXPECT_EQ(a, eng::lrand48());
    // The clock start is still 1234, so this shows that an explicit seed takes precedence over it.
    o.seed = 99;
    Headless::setUp(o);
    Rand48 r;
    r.seed(99);
    EXPECT_EQ(eng::lrand48(), r.next());
    // This is a plain TEST without the fixture, so it has to shut the headless engine down itself.
    Headless::tearDown();
}

// --- files

class CoreFiles : public ::testing::Test {
protected:
    // FileUtils is a singleton, so its package root and search paths are saved here and put back
    // in TearDown; otherwise later tests would look for files in a deleted folder.
    void SetUp() override {
        setLogQuiet(true);
        // The test's name is part of the path, so the tests of this fixture do not share a folder.
        // It is emptied first because an aborted run may have left files behind.
        dir = scratchDir() /
              (std::string("core_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "pkg" / "extra");
        FileUtils* fu = FileUtils::getInstance();
        savedRoot = fu->getPackageRoot();
        savedPaths = fu->getSearchPaths();
        fu->setPackageRoot((dir / "pkg").string());
        fu->setSearchPaths({});
    }
    void TearDown() override {
        FileUtils* fu = FileUtils::getInstance();
        fu->setPackageRoot(savedRoot);
        fu->setSearchPaths(savedPaths);
        std::filesystem::remove_all(dir);
        setLogQuiet(false);
    }
    std::filesystem::path dir;
    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(CoreFiles, WriteReadAndLookUp) {
    FileUtils* fu = FileUtils::getInstance();
    std::string root = (dir / "pkg").string() + "/";
    // The length is given because a plain C string would end at the zero byte. The five bytes also
    // cover a newline, so text handling that altered either would show.
    std::string bytes("a\0b\nc", 5);
    ASSERT_TRUE(fu->writeStringToFile(bytes, root + "f.bin"));
    // The same name in a subfolder with other content, so the search order alone decides which one
    // is found.
    ASSERT_TRUE(fu->writeStringToFile("over", root + "extra/f.bin"));
    EXPECT_EQ(fu->getStringFromFile("f.bin"), bytes);
    EXPECT_EQ(fu->getDataFromFile("f.bin").size(), 5u);

    fu->addSearchPath("extra");  // relative to the package root, asked first
    EXPECT_EQ(fu->getStringFromFile("f.bin"), "over");
    EXPECT_EQ(fu->fullPathForFilename("f.bin"), root + "extra/f.bin");

    EXPECT_FALSE(fu->isFileExist("missing.xml"));
    EXPECT_EQ(fu->fullPathForFilename("missing.xml"), "");
    EXPECT_EQ(fu->getStringFromFile("missing.xml"), "");
    // Filled beforehand to show that a failed read clears the caller's buffer and leaves no old
    // bytes in it.
    std::vector<uint8_t> out{1, 2};
    EXPECT_FALSE(fu->getContents("missing.xml", out));
    EXPECT_TRUE(out.empty());
    // An absolute path comes back as given even though nothing is there, while a relative name
    // that is not found gives an empty string.
    EXPECT_EQ(fu->fullPathForFilename("/abs/none"), "/abs/none");
    EXPECT_FALSE(fu->isFileExist("extra"));  // a directory is not a file
}

// Files of the data directory come from outside: what stands at a name may be
// a FIFO nobody writes, an endless device or a file larger than memory.
TEST_F(CoreFiles, ReadRegularFileNeverWaitsAndHoldsToItsBound) {
    const std::string d = (dir / "data").string();
    std::filesystem::create_directories(d + "/folder");
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("12345", d + "/five"));
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("", d + "/empty"));
    ASSERT_EQ(::mkfifo((d + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", d + "/zero");
    // The target is relative to the link's own folder. Links are followed, and what they lead to
    // decides: this one reads as a regular file, the one to /dev/zero does not.
    std::filesystem::create_symlink("five", d + "/link");
    std::ofstream(d + "/sparse").close();
    // 16 GiB. The widening comes before the shift because 16 << 30 does not fit in a 32-bit int.
    std::filesystem::resize_file(d + "/sparse", std::uintmax_t(16) << 30);  // sparse: no disk taken
    struct Case {
        const char* name;
        std::size_t bound;
        FileRead result;
        const char* bytes;
    };
    // The bound is inclusive: five bytes pass with 5 and are refused with 4. A refused file gives
    // no bytes at all, not its first four.
    const Case cases[] = {
        {"five", 5, FileRead::ok, "12345"},
        {"link", 5, FileRead::ok, "12345"},
        {"empty", 5, FileRead::ok, ""},
        {"five", 4, FileRead::tooLarge, ""},
        {"sparse", FileUtils::kMaxDataFileBytes, FileRead::tooLarge, ""},
        {"fifo", 5, FileRead::notRegular, ""},
        {"zero", 5, FileRead::notRegular, ""},
        {"folder", 5, FileRead::notRegular, ""},
        {"missing", 5, FileRead::missing, ""},
    };
    // Opening a FIFO for reading normally blocks until a writer appears. The watchdog turns such a
    // wait into a failure at the end of the test in place of a hang.
    testsupport::FifoWatchdog watchdog({d + "/fifo"}, std::chrono::seconds(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale text shows that the output is replaced for each result, failures included.
        std::string out = "stale";
        EXPECT_EQ(FileUtils::readRegularFile(d + "/" + c.name, out, c.bound), c.result);
        EXPECT_EQ(out, c.bytes);
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(FileUtils::readFile(d + "/fifo", bytes));
    EXPECT_EQ(FileUtils::describe(FileRead::tooLarge, 1024), "is larger than 1024 bytes");

    // A FIFO or a link at the temporary name neither holds nor redirects a write.
    ASSERT_EQ(::mkfifo((d + "/out.tmp").c_str(), 0600), 0);
    // Writes go through a temporary file named after the target plus ".tmp". If the write followed
    // this link, it would overwrite "five", which is checked below.
    std::filesystem::create_symlink(d + "/five", d + "/other.tmp");
    EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile("new", d + "/out"));
    EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile("new", d + "/other"));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(d + "/out"), "new");
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(d + "/five"), "12345");
    EXPECT_FALSE(watchdog.fired()) << "a read or a write waited on a FIFO";
}

TEST_F(CoreFiles, FailedWriteKeepsTheOldFile) {
    FileUtils* fu = FileUtils::getInstance();
    std::string target = (dir / "pkg" / "keep.xml").string();
    ASSERT_TRUE(fu->writeStringToFile("good", target));
    // The parent folders do not exist, and writing does not create them.
    EXPECT_FALSE(fu->writeStringToFile("bad", (dir / "no" / "such" / "dir.xml").string()));
    // A directory in the way of the temporary file makes the write fail.
    std::filesystem::create_directories(target + ".tmp");
    EXPECT_FALSE(fu->writeStringToFile("bad", target));
    // The new bytes never reach the target unless the temporary file could be written, so the old
    // content is intact.
    EXPECT_EQ(fu->getStringFromFile(target), "good");
    fu->setWritablePath((dir / "data").string());
    // The path was set without a trailing slash and comes back with one, so a name can be appended
    // directly, as the next line does.
    EXPECT_EQ(fu->getWritablePath(), (dir / "data").string() + "/");
    EXPECT_TRUE(fu->createDirectory(fu->getWritablePath() + "XMLRources"));
}

// --- audio, host, log

TEST_F(CoreTest, SilentAudioRecordsCalls) {
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    auto* silent = dynamic_cast<SilentAudioBackend*>(audio->getBackend());
    ASSERT_NE(silent, nullptr);
    // Preloading must not count as playing: "sound/003.mp3" appears only once in the list checked
    // below.
    audio->preloadEffect("sound/003.mp3");
    audio->playBackgroundMusic("sound/001.mp3", true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    unsigned id1 = audio->playEffect("sound/003.mp3");
    unsigned id2 = audio->playEffect("sound/016.mp3");
    EXPECT_NE(id1, id2);
    EXPECT_EQ(silent->playedEffects, (std::vector<std::string>{"sound/003.mp3", "sound/016.mp3"}));
    EXPECT_EQ(silent->currentMusic, "sound/001.mp3");
    audio->setBackend(nullptr);  // never left without a backend
    EXPECT_NE(audio->getBackend(), nullptr);
}

TEST_F(CoreTest, HostCallsWithoutABridgeFail) {
    // Answers true for one method name only, so the test can tell that the bridge's own result is
    // passed back, and not merely that a bridge was present.
    struct FakeHost : HostBridge {
        std::vector<std::string>* calls;
        bool callStaticVoidMethod(const std::string&, const std::string& m, const std::string&,
                                  const std::string& arg) override {
            calls->push_back(m + ":" + arg);
            return m == "CreateFile";
        }
    };
    setHostBridge(nullptr);
    EXPECT_FALSE(callHostStaticVoidMethod("com/tarnvel/plumtwist/AppActivity", "CreateFile", "()V", ""));
    std::vector<std::string> calls;
    auto host = std::make_unique<FakeHost>();
    // Set before the move below, which leaves host empty.
    host->calls = &calls;
    setHostBridge(std::move(host));
    EXPECT_TRUE(callHostStaticVoidMethod("com/tarnvel/plumtwist/AppActivity", "CreateFile", "()V", "x"));
    EXPECT_FALSE(callHostStaticVoidMethod("com/tarnvel/plumtwist/AppActivity", "Nope", "()V", ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"CreateFile:x", "Nope:"}));
    // The bridge holds a pointer to the local vector, so it is taken out before that vector goes
    // out of scope.
    setHostBridge(nullptr);
}

TEST_F(CoreTest, MissingAssetsAreCountedAndResetBySetUp) {
    noteAssetRequest("fruit.plist");
    noteMissingAsset("nothing.png");
    noteMissingAsset("nothing.png");
    // The count goes up with each report, while the collection of names holds a repeated name
    // once.
    EXPECT_EQ(missingAssetCount(), 2);
    EXPECT_EQ(missingAssets().count("nothing.png"), 1u);
    EXPECT_EQ(requestedAssets().count("fruit.plist"), 1u);
    Headless::setUp(Headless::Options{});
    EXPECT_EQ(missingAssetCount(), 0);
    EXPECT_TRUE(requestedAssets().empty());
}
