// The bridge end to end in a real Java VM: the test host's Java classes
// (java/) call the game's native methods in the built shared library, and
// the game calls the host's static methods through JNI. The test thread is
// the engine's main thread: it steps the director's frames.
//
// The VM runs inside a sanitized process; its own signal handling needs
// ASan's SEGV handler off (see the test's environment in CMake).
#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/Headless.h"
#include "platform/Host.h"
#include "platform/HostData.h"
#include "profile/OverallSituation.h"
#include "profile/Purchases.h"

namespace {

// JNI wants the class name with slashes, not dots. The same string goes to FindClass and to the
// game's own host calls, so both sides mean one class.
constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";

// One VM serves every test of the process. A JNIEnv belongs to the thread that got it, so the
// helpers below, which go through g_env, may run on the test thread only.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jclass g_host = nullptr;

class JvmBridgeTest : public ::testing::Test {
protected:
    // Starts the VM and loads the game once. The guard matters when the suite is run again in the
    // same process: a second JNI_CreateJavaVM would fail there.
    static void SetUpTestSuite() {
        if (g_vm) return;
        std::string classPath = std::string("-Djava.class.path=") + PT_JAVA_CLASSES;
        // The options hold bare pointers, so classPath has to outlive JNI_CreateJavaVM. The casts
        // are there because the JNI struct takes char*.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        // Zeroed, so ignoreUnrecognized is false: a VM that does not know one of the options above
        // refuses to start, and the assertion below reports it.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        jclass local = g_env->FindClass(kHostClass);
        ASSERT_NE(local, nullptr);
        // A global reference stays valid across calls and threads. It is kept for the rest of the
        // process because each helper uses it.
        g_host = static_cast<jclass>(g_env->NewGlobalRef(local));
        // The host loads the game: JNI_OnLoad takes the VM and the host class.
        callJava("loadGame", "(Ljava/lang/String;)V", PT_GAME_LIBRARY);
        ASSERT_NE(eng::getHostBridge(), nullptr);
    }

    // Gives each test an empty starting point. The process id in the directory name keeps parallel
    // runs apart; the directory is named and cleared here but not created, so a test that needs it
    // beforehand creates it.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pt_jvm_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        eng::Headless::Options o;
        o.clockStart = 1425723630;  // 2015-03-07 10:20:30 UTC
        o.packageRoot = PT_ASSETS_DIR;
        eng::Headless::setUp(o);
        eng::setLogQuiet(true);
        mainThread_ = std::this_thread::get_id();
        // The host's Java fields are static and outlive a test, so the answers are set afresh each
        // time. The time answer names the same second as the fixed clock above.
        setString("dataDir", dir_.string());
        setString("timeAnswer", "2015-03-07-10-20-30");
        setInt("answersPerPurchase", 1);
    }

    // XMLRources and xml_time are globals: later tests expect them to start empty, so they are
    // cleared here. The last check catches a Java exception left pending, with which most further
    // JNI calls are not allowed.
    void TearDown() override {
        OverallSituation::destroyInstance();
        eng::Headless::tearDown();
        XMLRources.clear();
        xml_time.clear();
        eng::setLogQuiet(false);
        std::filesystem::remove_all(dir_);
        EXPECT_FALSE(g_env->ExceptionCheck());
    }

    // Calls a static void host method. With a "()V" signature the extra null argument is simply
    // not read. A failed ASSERT leaves only this helper, so the calling test goes on with the
    // failure recorded.
    static void callJava(const char* method, const char* sig, const char* text = nullptr) {
        jmethodID id = g_env->GetStaticMethodID(g_host, method, sig);
        ASSERT_NE(id, nullptr) << method;
        jstring s = text ? g_env->NewStringUTF(text) : nullptr;
        g_env->CallStaticVoidMethod(g_host, id, s);
        if (s) g_env->DeleteLocalRef(s);
        ASSERT_FALSE(g_env->ExceptionCheck()) << method;
    }
    // Takes a ready jstring so that a test can pass null or ill-formed text. A null has to be cast
    // to jstring, or the call would be ambiguous with the overload below.
    static void callNative(const char* method, jstring arg) {
        jclass helper = g_env->FindClass("com/tarnvel/plumtwist/jniHelper");
        ASSERT_NE(helper, nullptr);
        jmethodID id = g_env->GetStaticMethodID(helper, method, "(Ljava/lang/String;)V");
        ASSERT_NE(id, nullptr);
        g_env->CallStaticVoidMethod(helper, id, arg);
        g_env->DeleteLocalRef(helper);
        ASSERT_FALSE(g_env->ExceptionCheck());
    }
    static void callNative(const char* method, const char* text) {
        jstring s = g_env->NewStringUTF(text);
        callNative(method, s);
        g_env->DeleteLocalRef(s);
    }
    // The field must exist as a static String, as the ID is used unchecked. Once stored, the class
    // keeps the string alive, so the local reference can go.
    static void setString(const char* field, const std::string& value) {
        jfieldID id = g_env->GetStaticFieldID(g_host, field, "Ljava/lang/String;");
        jstring s = g_env->NewStringUTF(value.c_str());
        g_env->SetStaticObjectField(g_host, id, s);
        g_env->DeleteLocalRef(s);
    }
    static void setInt(const char* field, int value) {
        g_env->SetStaticIntField(g_host, g_env->GetStaticFieldID(g_host, field, "I"), value);
    }
    // The characters are valid only until they are released, so they are copied into out first.
    // The field must hold a string, not null.
    static std::string getString(const char* field) {
        auto s = static_cast<jstring>(g_env->GetStaticObjectField(
            g_host, g_env->GetStaticFieldID(g_host, field, "Ljava/lang/String;")));
        const char* utf = g_env->GetStringUTFChars(s, nullptr);
        std::string out = utf;
        g_env->ReleaseStringUTFChars(s, utf);
        g_env->DeleteLocalRef(s);
        return out;
    }
    static int getInt(const char* field) {
        return g_env->GetStaticIntField(g_host, g_env->GetStaticFieldID(g_host, field, "I"));
    }
    // Reads the newest entry of the host's purchase list, or "" when it is empty. Generics are
    // erased in the VM, so get is looked up as returning Object and its result is cast. With 3
    // entries it reads index 2.
    static std::string lastPurchase() {
        jfieldID id = g_env->GetStaticFieldID(g_host, "purchases", "Ljava/util/List;");
        jobject list = g_env->GetStaticObjectField(g_host, id);
        jclass listClass = g_env->GetObjectClass(list);
        const jint n = g_env->CallIntMethod(list, g_env->GetMethodID(listClass, "size", "()I"));
        std::string out;
        if (n > 0) {
            auto s = static_cast<jstring>(g_env->CallObjectMethod(
                list, g_env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;"), n - 1));
            const char* utf = g_env->GetStringUTFChars(s, nullptr);
            out = utf;
            g_env->ReleaseStringUTFChars(s, utf);
            g_env->DeleteLocalRef(s);
        }
        g_env->DeleteLocalRef(listClass);
        g_env->DeleteLocalRef(list);
        return out;
    }

    // Counts "coinUpdate" posts and whether each came on the main thread.
    struct CoinWatch : eng::Ref {
        int posts = 0;
        int offMain = 0;
    };
    // The callback refers to w, so a test must remove the observer before its CoinWatch leaves
    // scope. The thread id is copied so that the callback does not depend on the fixture.
    void watchCoins(CoinWatch& w) {
        const std::thread::id main = mainThread_;
        eng::NotificationCenter::getInstance()->addObserver(
            &w,
            [&w, main](eng::Ref*) {
                ++w.posts;
                if (std::this_thread::get_id() != main) ++w.offMain;
            },
            "coinUpdate");
    }

    std::filesystem::path dir_;
    std::thread::id mainThread_;
};

TEST_F(JvmBridgeTest, CreateFileReportsTheDataDirectoryOnTheNextFrame) {
    ASSERT_TRUE(eng::callHostStaticVoidMethod(kHostClass, "CreateFile", "()V", ""));
    // The host method has run by the time the call returns; only its answer is queued, which is
    // why XMLRources is still empty until the step.
    EXPECT_EQ(getInt("createFileCalls"), 1);
    EXPECT_EQ(XMLRources, "") << "answers wait for the main thread's next frame";
    eng::Headless::step();
    EXPECT_EQ(XMLRources, dir_.string());
    // The profile is then kept under that path.
    OverallSituation::getInstance()->savaData();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "PermanentData.xml"));
}

TEST_F(JvmBridgeTest, TheTimeAnswerSetsTheClock) {
    XMLRources = dir_.string();
    std::filesystem::create_directories(dir_);
    // Compared as a difference, because SetUp does not set the host's counters back between tests.
    const int asked = getInt("timeCalls");
    OverallSituation* p = OverallSituation::getInstance();  // asks the host for the time
    EXPECT_EQ(getInt("timeCalls"), asked + 1);
    EXPECT_EQ(p->getTime(), "");
    eng::Headless::step();
    // The answer "2015-03-07-10-20-30" with its dashes taken out.
    EXPECT_EQ(p->getTime(), "20150307102030");

    // The device clock stands at the same second as the earlier answer, so getTime() reads the
    // same from either source; xml_time is what shows that the error arrived.
    callNative("SendNet", "error");
    eng::Headless::step();
    EXPECT_EQ(xml_time, "error");
    EXPECT_EQ(p->getTime(), "20150307102030") << "the device's (fixed) clock";
    callNative("SendNet", "2015-02-30-10-20-30");  // no such day: taken as "error"
    eng::Headless::step();
    EXPECT_EQ(xml_time, "error");
}

TEST_F(JvmBridgeTest, APurchaseIsPaidFromAJavaThreadAndCreditedOnceOnTheMainThread) {
    XMLRources = dir_.string();
    std::filesystem::create_directories(dir_);
    OverallSituation* p = OverallSituation::getInstance();
    CoinWatch watch;
    watchCoins(watch);
    const int coins = p->getcoin();
    setInt("answersPerPurchase", 2);  // a store that reports the payment twice
    dealCoinPurchase(3);
    // Asked for once but reported twice: the single post and the 300 coins below show that the
    // second report adds nothing.
    EXPECT_EQ(lastPurchase(), productCode(3));
    callJava("awaitStores", "()V");
    EXPECT_EQ(p->getcoin(), coins) << "credited on the main thread only";
    eng::Headless::step();
    EXPECT_EQ(p->getcoin(), coins + 300);
    EXPECT_EQ(watch.posts, 1);
    EXPECT_EQ(watch.offMain, 0);
    EXPECT_EQ(getString("credited"), productCode(3) + "=1") << "the store is told once the credit is saved";
    eng::NotificationCenter::getInstance()->removeAllObservers(&watch);
}

TEST_F(JvmBridgeTest, BadCallsAreSkippedWithoutACrash) {
    // The return value tells whether a method was found and called, not whether it succeeded: an
    // unknown method, signature or class gives false, while a method that throws still gives true.
    eng::HostBridge* host = eng::getHostBridge();
    EXPECT_FALSE(host->callStaticVoidMethod(kHostClass, "Share", "()V", ""));
    EXPECT_FALSE(host->callStaticVoidMethod(kHostClass, "Purchase", "()V", "")) << "wrong signature";
    EXPECT_FALSE(host->callStaticVoidMethod("com/tarnvel/other/Activity", "CreateFile", "()V", ""));
    EXPECT_TRUE(host->callStaticVoidMethod(kHostClass, "Explode", "()V", ""))
        << "found, called, exception cleared";
    EXPECT_FALSE(g_env->ExceptionCheck());

    // Null and invalid strings never reach the game.
    callNative("SendNet", static_cast<jstring>(nullptr));
    // 0xD800 is the first half of a surrogate pair with no second half, so the text has no valid
    // UTF-8 form. NewString takes the length, as the array has no terminator.
    const jchar loneSurrogate[] = {'2', 0xD800};
    jstring bad = g_env->NewString(loneSurrogate, 2);
    callNative("SendVersionResource", bad);
    g_env->DeleteLocalRef(bad);
    eng::Headless::step();
    EXPECT_EQ(xml_time, "");
    EXPECT_EQ(XMLRources, "");
    // Still working afterwards.
    callNative("SendVersionResource", "/tmp/pt-later/");
    eng::Headless::step();
    // The trailing slash of the path sent is dropped.
    EXPECT_EQ(XMLRources, "/tmp/pt-later");
}

TEST_F(JvmBridgeTest, ACallFromAThreadTheVmDoesNotKnowAttachesIt) {
    const int asked = getInt("timeCalls");
    bool called = false;
    std::thread other(
        [&] { called = eng::callHostStaticVoidMethod(kHostClass, "getTimeFromService", "()V", ""); });
    // The join comes before called is read: it is a plain bool written by the other thread.
    other.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(getInt("timeCalls"), asked + 1);
    eng::Headless::step();
    EXPECT_EQ(xml_time, "20150307102030") << "its answer still reaches the main thread";
}

// 8 host threads send 10,000 payment reports in all while the main thread
// runs frames: each is credited exactly once, on the main thread.
TEST_F(JvmBridgeTest, StressEightThreadsTenThousandAnswers) {
    OverallSituation* p = OverallSituation::getInstance();  // no data directory: saves cost nothing
    constexpr int kThreads = 8, kEach = 1250;
    const std::string code = productCode(0);
    // The requests as a saved profile holds them (noting each would save
    // each, and with no data directory refuse them).
    auto* purchases = new TiXmlElement("PURCHASES");
    auto* pack = new TiXmlElement("PACK");
    pack->SetAttribute("code", code.c_str());
    // 8 x 1250 = 10,000 open requests, one for each report to come, so none may be left pending at
    // the end.
    pack->SetAttribute("asked", kThreads * kEach);
    purchases->LinkEndChild(pack);
    // LinkEndChild hands the elements to the profile's document, which frees them; nothing is
    // deleted here.
    p->getXML()->LinkEndChild(purchases);
    CoinWatch watch;
    watchCoins(watch);
    const int coins = p->getcoin();

    jmethodID flood = g_env->GetStaticMethodID(g_host, "flood", "(IILjava/lang/String;)[Ljava/lang/Thread;");
    jmethodID allDone = g_env->GetStaticMethodID(g_host, "allDone", "([Ljava/lang/Thread;)Z");
    ASSERT_TRUE(flood && allDone);
    jstring jcode = g_env->NewStringUTF(code.c_str());
    jobject threads = g_env->CallStaticObjectMethod(g_host, flood, kThreads, kEach, jcode);
    ASSERT_NE(threads, nullptr);
    int frames = 0;
    // The limit of 3600 frames ends the loop if a thread hangs, and the counts below then fail
    // instead of the test running on for ever.
    while (!g_env->CallStaticBooleanMethod(g_host, allDone, threads) && frames < 60 * 60) {
        eng::Headless::step();
        ++frames;
    }
    // A thread can post after the last step and finish before allDone is asked, so one more frame
    // is needed to deliver those reports.
    eng::Headless::step();  // what the last threads posted
    EXPECT_EQ(watch.posts, kThreads * kEach);
    EXPECT_EQ(watch.offMain, 0);
    EXPECT_EQ(p->getcoin(), coins + 30 * kThreads * kEach);
    EXPECT_EQ(p->getPendingPurchases(code), 0);
    g_env->DeleteLocalRef(threads);
    g_env->DeleteLocalRef(jcode);
    eng::NotificationCenter::getInstance()->removeAllObservers(&watch);
}

}  // namespace
