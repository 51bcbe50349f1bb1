/*
 * Downloads zip bundles from a loopback server through BundleCache and checks what is returned and
 * what stays on disk. Each fetch builds a new cache over the same folder, so only the files there
 * carry over from one to the next. The server's handler counts downloads and sends whatever the
 * test has put in the served bytes, whole or cut off. The last tests read the bundle that comes
 * with the build and check the limit on unpacked size.
 */
#include "platform/local/bundle_cache.h"

#include <gmock/gmock.h>
#include <zip.h>

#include "loopback_server.h"
#include "platform/engine/install.h"
#include "platform/local/bundle_archive.h"
#include "platform/local/transport.h"
#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/services/settings.h"
#include "support/temp_folder.h"

namespace ew {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The entry is stored without compression, so its contents appear as they are in the archive's
// bytes and a test can find and alter them.
std::string zipOf(const char* name, std::string_view contents) {
    const TempFolder folder;
    zip_t* archive = zip_open((folder / "a.zip").c_str(), ZIP_CREATE, nullptr);
    zip_file_add(archive, name, zip_source_buffer(archive, contents.data(), contents.size(), 0), 0);
    zip_set_file_compression(archive, 0, ZIP_CM_STORE, 0);
    // The archive is written only here, and libzip reads the contents from the caller's buffer
    // until then. The file can be read back only after this call.
    zip_close(archive);
    return *readFile(folder / "a.zip");
}

class BundleCacheTest : public testing::Test {
protected:
    BundleCacheTest() {
        // The handler runs on a thread of the server, which is why the counter and the switch are
        // atomic. Tests change the served bytes only between fetches.
        server.Get("/music", [this](const httplib::Request&, httplib::Response& response) {
            ++downloads;
            if (cutOff) return sendHalf(response, served);
            response.body = served;
        });
    }

    /// As a new run of the game would: the only file's contents, or the failure.
    std::string fetch(std::uint32_t version) {
        BundleCache cache(transport, folder / "cache");
        const BundleRequest request = cache.fetch(server.address("/music"), version);
        const Result<Bundle> bundle = request.reply.get();
        // Read once the reply has arrived, so it is the final value: 1 after a download, 0 when
        // the cache answered.
        progress = request.progress();
        return bundle ? *bundle->at(0).bytes : bundle.error();
    }

    // Searches the whole temporary folder and not just the cache, so partial downloads left beside
    // it are found as well.
    std::vector<fs::path> cachedFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (entry.is_regular_file()) files.push_back(entry);
        }
        return files;
    }

    std::string served = zipOf("boss.ogg", "first tune");
    std::atomic<bool> cutOff = false;
    std::atomic<int> downloads = 0;
    float progress = 0;
    TempFolder folder;
    SystemClock clock;
    // Declared after the members that its handler uses, so it is destroyed before them.
    LoopbackServer server;
    Transport transport{clock, folder.path(), folder.path()};
};

TEST_F(BundleCacheTest, DownloadsOncePerVersion) {
    EXPECT_EQ(fetch(1), "first tune");
    EXPECT_EQ(progress, 1);

    served = zipOf("boss.ogg", "second tune");
    // The server already has the second tune, yet version 1 still gives the first: the version
    // decides, and the server is not asked.
    EXPECT_EQ(fetch(1), "first tune");
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(fetch(2), "second tune");
    EXPECT_EQ(downloads, 2);
    // Fetching version 2 left one file, so the older version does not pile up beside it.
    EXPECT_THAT(cachedFiles(), SizeIs(1));
}

TEST_F(BundleCacheTest, ADamagedCacheIsDownloadedAgain) {
    fetch(1);
    std::string damaged = served;
    // Turns "first" into "wirst" without changing the length. The zip's structure stays intact,
    // and only a check of the contents can notice the damage.
    damaged[damaged.find("first")] = 'w';
    ASSERT_TRUE(replaceFile(cachedFiles().at(0), damaged));

    EXPECT_EQ(fetch(1), "first tune");
    EXPECT_EQ(downloads, 2);
}

TEST_F(BundleCacheTest, ACutOffOrUnsoundDownloadIsNeverCached) {
    cutOff = true;
    EXPECT_THAT(fetch(1), HasSubstr("partial"));
    cutOff = false;

    // Half an archive, a login page and an empty body are not zips. The others are sound zips
    // whose entry name would leave the folder by "..", by backslashes or by an absolute path.
    const std::pair<std::string, const char*> cases[] = {
        {served.substr(0, served.size() / 2), "not a whole zip"},
        {"<html>Sign in to this network</html>", "not a whole zip"},
        {"", "not a whole zip"},
        {zipOf("../escape", "x"), "outside"},
        {zipOf("music\\..\\..\\escape", "x"), "outside"},
        {zipOf("/etc/escape", "x"), "outside"},
    };
    for (const auto& [archive, reason] : cases) {
        served = archive;
        EXPECT_THAT(fetch(1), HasSubstr(reason));
    }
    // After all the failures there is no file at all, not even a partial one.
    EXPECT_THAT(cachedFiles(), IsEmpty());
}

TEST_F(BundleCacheTest, TheBuildsVersionTableLeadsToEveryClip) {
    Transport local(clock, shareFolder() / "bundles", folder.path());
    const std::string address = "local:bundles/music_134.zip";
    EXPECT_THAT(*local.perform({.address = Settings().versionTable, .maxBytes = 1000}),
                testing::MatchesRegex("fileName,version,downloadLink\nmusic_134,[0-9]+," + address + "\n"));

    const Result<Bundle> music = BundleCache(local, folder / "cache").fetch(address, 1).reply.get();

    ASSERT_TRUE(music) << music.error();
    std::string names;
    // A file that does not begin with the Ogg signature adds nothing to the list, so this checks
    // names, order and format at once.
    for (const BundleFile& file : *music) names += file.bytes->starts_with("OggS") ? file.name + ' ' : "";
    EXPECT_EQ(names, "stage1.ogg stage2.ogg stage3.ogg stage4.ogg stage5.ogg stage6.ogg stage7.ogg boss.ogg ");
}

TEST(BundleArchive, UnpacksNoMoreThanItsLimit) {
    const std::string archive = zipOf("clips/boss.ogg", "12345");
    // The contents are 5 bytes long: a limit of 5 still unpacks them, and 4 fails.
    EXPECT_EQ(unpackBundle(archive, 5)->at(0).name, "clips/boss.ogg");
    EXPECT_THAT(unpackBundle(archive, 4).error(), HasSubstr("more than 4 bytes"));
}

}  // namespace
}  // namespace ew
