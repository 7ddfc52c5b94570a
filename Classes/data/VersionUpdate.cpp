/*
 * Carries an update from the version request to the applied packs. The reply fills `packList_`, a
 * worker thread downloads the packs, and the engine's thread unpacks them, runs their patches and
 * records the new data version. The worker hands work over through `postToRun`, which drops it
 * once another run has begun, and publishes state and result under `stateMutex_`. A tick on the
 * engine's thread polls that state and makes the progress and finish callbacks. A list file in the
 * update folder remembers begun packs, so a later run can resume them. The database is closed from
 * the first download until the run ends, fails or is stopped.
 */
#include "data/VersionUpdate.h"

#include <curl/curl.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/SQLite3DB.h"
#include "data/UpdateDB.h"
#include "data/XmlText.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "protocol/ErrorCodes.h"
#include "protocol/Format.h"
#include "protocol/Json.h"
#include "protocol/Numbers.h"
#include "protocol/Pack.h"
#include "socket/Channel.h"
#include "socket/HttpClientPost.h"
#include "socket/NetworkActivity.h"
#include "socket/Platform.h"

namespace fs = std::filesystem;

namespace {

constexpr char kUpdateFolder[] = "update";
constexpr char kUpdateInfoXml[] = "updateFile.xml";
constexpr char kSaveRoot[] = "Resources/";
constexpr char kVersionPath[] = "/version.json";
constexpr char kWebProtocols[] = "http,https";
constexpr int kEveryChannel = -1;
constexpr float kUnpackDelaySeconds = 0.1f;
// Counted in ticks of `kTickSeconds`, not in seconds.
constexpr int kTimeoutTicks = 30;
constexpr long kHttpOk = 200;
constexpr long kHttpPartial = 206;
constexpr std::size_t kLongestResult = 259;
/// A stalled download ends after this many seconds without a byte.
constexpr long kStallSeconds = 30;

const std::string kOk = "OK";
const std::string kFolderError = "CTREAT_FOLDER_ERROR";
const std::string kConnectError = "CONNECT_UPDATE_ERROR";
const std::string kTimeoutError = "UPDATE_TIMEOUT_ERROR";

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

Curl newCurl() {
    // The static makes libcurl's global setup run once, even if two threads arrive together. If it
    // fails, each later call yields an empty handle, which the callers test for.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return Curl(ready ? curl_easy_init() : nullptr, curl_easy_cleanup);
}

std::string attributeOf(const TiXmlElement& element, const char* name) {
    // TinyXML returns null for a missing attribute, and a string must not be built from null.
    const char* const value = element.Attribute(name);
    return value ? value : "";
}

}  // namespace

// One counter for the whole class. It is atomic because the transfer writes it on the worker
// thread while a screen may read it on another.
std::atomic<std::uint64_t> VersionUpdate::currentDownloadSize = 0;

/// What the progress callback of one transfer needs.
struct VersionUpdate::Transfer {
    // Not owned. The object outlives the transfer because its destructor joins the worker first.
    VersionUpdate* self;
    /// Bytes already on disk when the transfer began.
    std::uint64_t offset = 0;
    // Off while a length is being asked for, so that this request does not disturb the counter of
    // downloaded bytes.
    bool reportsProgress = false;
    // Lets the write callback ask for the response code before it accepts a byte.
    CURL* curl = nullptr;
    FILE* file = nullptr;
};

// `curlError_` gets its full size at once, because libcurl writes messages straight into its
// memory.
VersionUpdate::VersionUpdate(engine::LifeToken target, Call finished, Call downloadProgress, Call unpackProgress,
                             Call forceInstall)
    : target_(std::move(target)),
      finishedCallback_(std::move(finished)),
      downloadProgressCallback_(std::move(downloadProgress)),
      unpackProgressCallback_(std::move(unpackProgress)),
      forceInstallCallback_(std::move(forceInstall)),
      localVersion_(SQLite3DB::getSQLite3DB()->selectDBVersion().online_version),
      updateInfoXmlPath_(engine::files::writablePath() + kUpdateFolder + "/" + kUpdateInfoXml),
      updateFolderPath_(engine::files::writablePath() + kUpdateFolder + "/"),
      saveRootPath_(engine::files::writablePath() + kSaveRoot),
      curlError_(CURL_ERROR_SIZE, '\0') {}

// The order matters: once the token is revoked, a late reply can no longer start a worker after
// the join. The join must end before the members go, as the worker uses them.
VersionUpdate::~VersionUpdate() {
    liveTarget_.revoke();
    stopDownloads();
}

// Raises the flag that the progress callback and `doUpdate` poll, then waits, so a running
// transfer breaks off instead of being finished. The flag is lowered again for the next run, and
// the joined thread is no longer joinable, which lets the next reply start a new one.
void VersionUpdate::stopDownloads() {
    cancelled_ = true;
    if (downloader_.joinable()) downloader_.join();
    cancelled_ = false;
    // Covers a worker that stopped halfway and one whose unpacking was posted but will be dropped.
    // After the join no other thread of this object touches the database.
    if (databaseClosed_) restoreDatabase();
}

bool VersionUpdate::isUpdateFinished() const {
    const std::lock_guard lock(stateMutex_);
    return finished_;
}

// Empty until the run has finished; then "OK", one of the error names, or "ERROR_" with the
// reply's status.
std::string VersionUpdate::getUpdateErrorString() const {
    const std::lock_guard lock(stateMutex_);
    return resultText_;
}

// Carries work from the worker to the engine's thread, stamped with the number of its run. Work
// posted in run 3 that comes up after `executeUpdate` has made it 4 is dropped, so an old download
// cannot unpack into a new run.
void VersionUpdate::postToRun(Call work, float delay) {
    // The run cannot change while its worker lives, so reading it here is safe.
    engine::post(
        token(),
        [this, run = run_, work = std::move(work)] {
            if (run == run_) work();
        },
        delay);
}

// The target is checked at each call, since the screen behind the callbacks may go away during a
// run.
void VersionUpdate::call(const Call& callback) const {
    if (callback && !target_.expired()) callback();
}

// ---- A run, on the engine's thread.

void VersionUpdate::executeUpdate() {
    // Nothing of an earlier run may reach this one.
    liveTarget_.revoke();
    // Comes after the revoke, or a reply could start another worker right after the join, and
    // before the resets below, since the worker uses the same lists.
    stopDownloads();
    {
        const std::lock_guard lock(stateMutex_);
        finished_ = false;
        state_ = kWaiting;
        resultText_.clear();
    }
    // Raised only after the worker has been joined, because `postToRun` reads it there without a
    // lock.
    ++run_;
    timeoutTicks_ = 0;
    forceCalled_ = false;
    forceInstall_ = 0;
    packList_.clear();
    sqlList_.clear();
    // A pack may have been applied since this object was made.
    localVersion_ = SQLite3DB::getSQLite3DB()->selectDBVersion().online_version;

    std::error_code error;
    fs::create_directories(updateFolderPath_, error);
    if (!error) fs::create_directories(saveRootPath_, error);
    // An existing list file is kept, as it names the packs that earlier runs began.
    if (error || (!fs::exists(updateInfoXmlPath_, error) && !createNewUpdateInfoXml())) {
        doUpdateFinish(kFolderError);
        // Needed even though the run is already over: the tick is what delivers the finished
        // callback.
        runProgressFun();
        return;
    }
    runProgressFun();
    runTimeoutScheduler();
    HttpParams params{{"vv", localVersion_}};
    HttpPost<VersionUpdate>::do_http_get(kVersionPath, params, this, &VersionUpdate::getUpdateInfoBack);
}

// The first result stands and later ones are ignored. It makes no callback itself because it may
// run on the worker thread; `progressFun` sees the state on its next tick and calls back on the
// engine's thread.
void VersionUpdate::doUpdateFinish(const std::string& result) {
    const std::lock_guard lock(stateMutex_);
    if (finished_) return;
    resultText_ = result.substr(0, kLongestResult);
    finished_ = true;
    state_ = kFinished;
}

// Starts at most one tick, and none after a forced install. Without a download callback no tick
// runs, so the unpacking and finished callbacks stay silent as well.
void VersionUpdate::runProgressFun() {
    if (progressRunning_ || forceCalled_ || target_.expired() || !downloadProgressCallback_) return;
    progressRunning_ = true;
    schedule(&VersionUpdate::progressFun, kTickSeconds);
}

void VersionUpdate::stopProgressFun() {
    progressRunning_ = false;
    unschedule(&VersionUpdate::progressFun);
}

void VersionUpdate::progressFun() {
    int state = kWaiting;
    {
        // The state is copied and the lock let go before any callback, because a callback may ask
        // `isUpdateFinished`, which takes the same lock.
        const std::lock_guard lock(stateMutex_);
        state = state_;
    }
    switch (state) {
        case kDownloading: call(downloadProgressCallback_); break;
        case kUnpacking: call(unpackProgressCallback_); break;
        case kFinished:
            // The tick stops before the callback: if the callback starts a new run, that run can
            // start its own tick, which a later stop would have ended.
            stopProgressFun();
            call(finishedCallback_);
            break;
        default: break;
    }
}

void VersionUpdate::runTimeoutScheduler() {
    if (timeoutRunning_) return;
    timeoutRunning_ = true;
    schedule(&VersionUpdate::timeoutScheduler, kTickSeconds);
}

void VersionUpdate::stopTimeoutScheduler() {
    timeoutRunning_ = false;
    unschedule(&VersionUpdate::timeoutScheduler);
}

void VersionUpdate::timeoutScheduler() {
    // The count starts at 0 and rises up to 31, so the 32nd tick is the one that times out.
    if (timeoutTicks_ <= kTimeoutTicks) {
        ++timeoutTicks_;
        return;
    }
    stopTimeoutScheduler();
    // A reply that comes after this changes nothing; one that came just now goes on.
    liveTarget_.revoke();
    // The worker is looked at after the revoke, when no reply can start one any more. A joinable
    // thread therefore means that the reply came in time, and the run is left to go on.
    if (!downloader_.joinable()) doUpdateFinish(kTimeoutError);
}

// ---- The version reply and the downloads, on worker threads.

void VersionUpdate::getUpdateInfoBack(const HttpPostJsonObject& reply) {
    // The reply arrives on another thread, while the scheduler belongs to the engine's, so the
    // stop is posted.
    postToRun([this] { stopTimeoutScheduler(); });
    msgInfo_ = reply.get_msg();
    if (msgInfo_ != status::kOk) {
        doUpdateFinish("ERROR_" + std::to_string(msgInfo_));
        return;
    }
    for (const Json::Value& offer : json::getArray(reply.get_data(), "v")) {
        // An offer without a "cid" reads as -2, so it is not mistaken for one meant for every
        // channel.
        const int channel = json::getInt(offer, "cid", kEveryChannel - 1);
        const int code = json::getInt(offer, "code");
        // With version 12 installed, offers 11 and 12 are passed over and 13 is taken.
        if ((channel != kEveryChannel && channel != channel_id) || code <= localVersion_) continue;
        // The last accepted offer decides for the whole run: 1 on pack 13 followed by 0 on pack 14
        // leaves 0.
        forceInstall_ = json::getInt(offer, "isForce");
        // Two offers with the same code leave one entry, the later.
        packList_[code] = VersionInfoEntity(json::getString(offer, "name"), json::getString(offer, "path"), "", code,
                                            json::getInt(offer, "isForce"), 0, 0);
    }
    // This callback holds the lock that the owner's destructor takes: the downloads must not keep it.
    if (!downloader_.joinable()) downloader_ = std::thread(&VersionUpdate::downloadAll, this);
}

void VersionUpdate::downloadAll() {
    const NetworkActivity::Transfer busy;
    // Comes before the test for an empty list, since it adds the packs left from earlier runs:
    // these are resumed even when the server offers nothing new.
    if (!checkLocalFile()) return doUpdateFinish(kFolderError);
    if (packList_.empty()) return doUpdateFinish(kOk);
    getTotalDownloadSize();
    if (!doUpdate()) {
        // A cancelled worker sets no result and leaves the database closed; `stopDownloads`, which
        // is waiting for it, reopens it.
        if (cancelled_) return;
        // The database must be open again before the result is published, as the finished callback
        // may use it at once.
        restoreDatabase();
        return doUpdateFinish(kConnectError);
    }
    // The queued work holds its own token, taken before `busy` ends, so the activity lasts without
    // a gap until the unpacking has run or been dropped.
    postToRun([this, stillBusy = NetworkActivity::Transfer()] { doUpdateAction(); }, kUnpackDelaySeconds);
}

// Accepts files that lie directly in the update folder. A path such as "update/../x" or
// "update/sub/x" below the writable path is refused, which matters because the path is read from a
// file and may then be deleted. Only the given path is brought into normal form, so
// `updateFolderPath_` must already be in it.
bool VersionUpdate::isInUpdateFolder(const std::string& path) const {
    const fs::path file = fs::path(path).lexically_normal();
    return file.has_filename() && file.filename() != ".." && file == fs::path(updateFolderPath_) / file.filename();
}

// A pack without a local file has an empty path, which the folder check refuses, so nothing is
// deleted. A file that cannot be removed is left behind without an error.
void VersionUpdate::forgetLeftover(const VersionInfoEntity& pack) {
    std::error_code ignored;
    if (isInUpdateFolder(pack.local_path)) fs::remove(pack.local_path, ignored);
}

// Gives three answers: nothing when the list cannot be read or has no root, false when the edit
// declined or the write failed, true when the new list was written. The callers make a new list
// only in the first case, so the difference must be kept.
std::optional<bool> VersionUpdate::editUpdateXml(const std::function<bool(TiXmlElement& root)>& edit) {
    TiXmlDocument document;
    const std::optional<std::string> text = engine::files::read(updateInfoXmlPath_);
    if (text) parseXmlText(document, *text);
    TiXmlElement* const root = document.FirstChildElement("root");
    if (!text || document.Error() || !root) return std::nullopt;
    // An edit that changed nothing returns false, which leaves the file untouched.
    if (!edit(*root)) return false;
    TiXmlPrinter printer;
    document.Accept(&printer);
    return engine::files::write(updateInfoXmlPath_, printer.Str());
}

bool VersionUpdate::createNewUpdateInfoXml() {
    TiXmlDocument document;
    // `LinkEndChild` takes ownership, so the document frees both nodes.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    document.LinkEndChild(new TiXmlElement("root"));
    TiXmlPrinter printer;
    document.Accept(&printer);
    return engine::files::write(updateInfoXmlPath_, printer.Str());
}

bool VersionUpdate::removeItems(int code) {
    return editUpdateXml([code](TiXmlElement& root) {
               bool removed = false;
               for (TiXmlElement* item = root.FirstChildElement("item"); item;) {
                   // The next item is fetched first, because `RemoveChild` deletes the node it is
                   // given.
                   TiXmlElement* const next = item->NextSiblingElement("item");
                   // `RemoveChild` stands left of the "or" so that it still runs once `removed` is
                   // true; the other way round, a second match would stay in the list.
                   if (leadingInt(attributeOf(*item, "code")) == code) removed = root.RemoveChild(item) || removed;
                   item = next;
               }
               return removed;
           })
        .value_or(false);
}

// Adds the usable packs of earlier runs to `packList_` and drops the rest from the list file. With
// version 12 installed, pack 14 offered and 12, 13, 13, 14 in the list, the first 13 is kept and
// the three others go.
bool VersionUpdate::checkLocalFile() {
    std::vector<VersionInfoEntity> leftovers;
    const std::optional<bool> readable = editUpdateXml([&](TiXmlElement& root) {
        bool changed = false;
        for (TiXmlElement* item = root.FirstChildElement("item"); item;) {
            TiXmlElement* const next = item->NextSiblingElement("item");
            VersionInfoEntity pack(attributeOf(*item, "name"), attributeOf(*item, "path"),
                                   attributeOf(*item, "local_path"), leadingInt(attributeOf(*item, "code")),
                                   leadingInt(attributeOf(*item, "isForce")), 0, 0);
            const bool sound = !pack.name.empty() && pack::isValidName(pack.name) && isInUpdateFolder(pack.local_path);
            // A doubled item may name the very file of the pack that was kept, so its item is
            // removed but its file is spared.
            const bool known = std::ranges::any_of(leftovers, [&](const auto& kept) { return kept.code == pack.code; });
            if (!sound || known || pack.code <= localVersion_ || packList_.contains(pack.code)) {
                // Outdated, doubled, unusable, or fetched afresh: a second item would apply the pack twice.
                if (sound && !known) forgetLeftover(pack);
                root.RemoveChild(item);
                changed = true;
            } else {
                leftovers.push_back(std::move(pack));
            }
            item = next;
        }
        return changed;
    });
    // This asks whether there is an answer at all, not whether it is true: an unchanged list gives
    // false and must not be replaced by an empty one.
    if (!readable && !createNewUpdateInfoXml()) return false;
    for (VersionInfoEntity& pack : leftovers) {
        // The length on disk is the place where the download resumes; a file that has vanished is
        // made anew and starts at 0.
        pack.downloaded = checkFileLength(pack.local_path.c_str());
        packList_.emplace(pack.code, std::move(pack));
    }
    return true;
}

// Measures nothing: it switches the tick to the download callback and resets the pack counters.
// Sizes are fetched pack by pack in `doUpdate`.
void VersionUpdate::getTotalDownloadSize() {
    {
        const std::lock_guard lock(stateMutex_);
        state_ = kDownloading;
    }
    totalPackCount_ = static_cast<int>(packList_.size());
    curDownloadPackId_ = 0;
}

void VersionUpdate::closeDatabase() {
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // A pack may bring a new database file; the logins must move into it.
    database.getAllUccList();
    database.closeDB();
    databaseClosed_ = true;
}

// Writes back the logins that `closeDatabase` gathered, so it belongs after a close. The database
// file may have been replaced in between.
void VersionUpdate::restoreDatabase() {
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    database.openDB();
    database.initUcc();
    database.saveAllUcc();
    databaseClosed_ = false;
}

// Downloads the packs one after the other and stops at the first that fails. It leaves the
// database closed whatever the outcome, so the caller or the unpacking has to reopen it.
bool VersionUpdate::doUpdate() {
    closeDatabase();
    for (auto& [code, pack] : packList_) {
        if (cancelled_) return false;
        ++curDownloadPackId_;
        pack.total = getDownloadFileLength(pack.path);
        totalDownloadSize_ = pack.total;
        // Starts from the bytes already there, so a resumed pack does not show progress from 0.
        currentDownloadSize = pack.downloaded;
        // A size unknown would let an empty file pass for the whole pack.
        if (pack.total == 0) return false;
        if (pack.local_path.empty() && !createLocalFile(pack)) return false;
        int status = 0;
        // A complete file is not requested again, since a server may refuse a range that starts at
        // the end of the file.
        if (checkFileLength(pack.local_path.c_str()) < pack.total) downloadFile(pack, &status);
        pack.downloaded = checkFileLength(pack.local_path.c_str());
        // The length on disk decides, not the status. With 400 of 1000 bytes present, the transfer
        // adds 600 and passes; if it breaks off at 900 the run fails, but those bytes serve the
        // next one.
        if (pack.downloaded < pack.total) return false;
    }
    return !cancelled_;
}

// Creates the file when it is missing, so asking for a length can leave an empty file behind. A
// length that cannot be read counts as 0.
std::uint64_t VersionUpdate::checkFileLength(const char* path) {
    std::error_code error;
    if (!fs::exists(path, error) && !error) std::ofstream(path, std::ios::binary);
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

bool VersionUpdate::createLocalFile(VersionInfoEntity& pack) {
    // The name becomes part of a file name, so it is checked before any path is built from it.
    if (pack.name.empty() || !pack::isValidName(pack.name)) return false;
    pack.local_path = updateFolderPath_ + pack::fileName(pack.name, pack.code);
    pack.downloaded = 0;
    // Empties a file left under the same name; otherwise the download would append to old bytes.
    if (!std::ofstream(pack.local_path, std::ios::binary | std::ios::trunc)) return false;
    const auto append = [&](TiXmlElement& root) {
        TiXmlElement item("item");
        item.SetAttribute("name", pack.name);
        item.SetAttribute("path", pack.path);
        item.SetAttribute("code", pack.code);
        item.SetAttribute("local_path", pack.local_path);
        // Inserts a copy, so the item may live on the stack.
        root.InsertEndChild(item);
        return true;
    };
    // Clears earlier items of this code, so that the list holds one per pack.
    removeItems(pack.code);
    std::optional<bool> written = editUpdateXml(append);
    // A damaged list is replaced by an empty one and the item added again. A list that was read
    // but could not be written gives false, is not retried, and fails the pack.
    if (!written && createNewUpdateInfoXml()) written = editUpdateXml(append);
    return written.value_or(false);
}

bool VersionUpdate::configureCURL(void* handle) {
    CURL* const curl = static_cast<CURL*>(handle);
    // Wipes the message of the previous transfer. The handle keeps a pointer into this buffer, so
    // it must not be resized during a transfer, and two transfers must not share it.
    curlError_.assign(CURL_ERROR_SIZE, '\0');
    // The first option that libcurl rejects ends the chain, and the caller then sends nothing.
    // There is no limit on the whole transfer, as a large pack may take long; a stalled one ends
    // by the low-speed rule instead. Signals are off because the transfer runs on a worker thread,
    // and statuses from 400 up count as errors.
    return curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError_.data()) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_TIMEOUT, 0L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds_) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           // A pack's address comes from the server: never let it, or a redirect, reach a file or another scheme.
           curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kWebProtocols) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
}

namespace {

// Adapts libcurl's 64-bit callback to the signature of `my_progress_func` and passes on its
// answer, where anything but 0 aborts the transfer.
int reportProgress(void* transfer, curl_off_t total, curl_off_t now, curl_off_t sentTotal, curl_off_t sent) {
    return VersionUpdate::my_progress_func(static_cast<char*>(transfer), static_cast<double>(total),
                                           static_cast<double>(now), static_cast<double>(sentTotal),
                                           static_cast<double>(sent));
}

bool setProgress(CURL* curl, void* transfer) {
    // libcurl calls the progress function only when NOPROGRESS is 0. Cancelling depends on that
    // call, so even the length request needs it.
    return curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer) == CURLE_OK;
}

}  // namespace

int VersionUpdate::my_progress_func(char* transfer, double, double now, double, double) {
    // The pointer must come from a `Transfer`, as handed to `setProgress`.
    const auto& current = *reinterpret_cast<const Transfer*>(transfer);
    // libcurl counts the bytes of this transfer alone: with 400 on disk and 250 received, the
    // counter shows 650.
    if (current.reportsProgress) currentDownloadSize = current.offset + static_cast<std::uint64_t>(now);
    return current.self->cancelled_ ? 1 : 0;
}

// Asks for the headers alone and returns the announced length. 0 stands for any failure, which
// `doUpdate` treats as an unknown size.
std::uint64_t VersionUpdate::getDownloadFileLength(const std::string& url) {
    const Curl curl = newCurl();
    Transfer transfer{.self = this};
    if (!curl || !configureCURL(curl.get()) || !setProgress(curl.get(), &transfer) ||
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str()) != CURLE_OK ||
        curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L) != CURLE_OK) {
        return 0;
    }
    long status = 0;
    // libcurl reports -1 when the server announces no length, and the check below turns that into
    // a failure.
    curl_off_t length = -1;
    if (curl_easy_perform(curl.get()) != CURLE_OK ||
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != kHttpOk ||
        curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0) {
        engine::log(formatText("[VersionUpdate::getDownloadFileLength]%s: %s", url, curlError_.data()));
        return 0;
    }
    return static_cast<std::uint64_t>(length);
}

bool VersionUpdate::downloadFile(VersionInfoEntity& pack, int* status) {
    // Opened for appending, so the bytes of an earlier run stay and new ones follow them.
    FILE* const file = std::fopen(pack.local_path.c_str(), "ab");
    if (!file) return false;
    const Curl curl = newCurl();
    Transfer transfer{
        .self = this, .offset = pack.downloaded, .reportsProgress = true, .curl = curl.get(), .file = file};
    {
        // `saveFileData` reads this path under the same lock.
        const std::lock_guard lock(downloadFileMutex_);
        downloadFilePath_ = pack.local_path;
    }
    // Only the pack's own bytes reach the file: never an error page, nor a whole pack after the part already there.
    const auto writeBody = +[](void* bytes, std::size_t size, std::size_t count, void* current) -> std::size_t {
        const auto& body = *static_cast<const Transfer*>(current);
        long code = 0;
        curl_easy_getinfo(body.curl, CURLINFO_RESPONSE_CODE, &code);
        // A fresh download accepts 200 or 206; one that resumes at byte 400 needs 206, as a 200
        // would bring the whole pack again. Returning 0 for a block that holds bytes makes libcurl
        // end the transfer with a write error.
        if (code != kHttpPartial && (code != kHttpOk || body.offset != 0)) return 0;
        return writeData(bytes, size, count, body.file);
    };
    // Stays in place if the handle or one of its options fails, so a transfer that was not sent
    // counts as failed.
    CURLcode result = CURLE_FAILED_INIT;
    if (curl && configureCURL(curl.get()) && setProgress(curl.get(), &transfer) &&
        curl_easy_setopt(curl.get(), CURLOPT_URL, pack.path.c_str()) == CURLE_OK &&
        curl_easy_setopt(curl.get(), CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(pack.downloaded)) == CURLE_OK &&
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, writeBody) == CURLE_OK &&
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer) == CURLE_OK) {
        result = curl_easy_perform(curl.get());
    }
    long code = 0;
    if (curl) curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &code);
    // Closing flushes the buffered bytes; this must happen before `doUpdate` measures the file.
    std::fclose(file);
    if (status) *status = static_cast<int>(code);
    if (result != CURLE_OK) {
        engine::log(formatText("[VersionUpdate::downloadFile]%s: %s", pack.path, curlError_.data()));
    }
    return result == CURLE_OK && code == kHttpOk;
}

// `fwrite` counts items while libcurl expects bytes, hence the product. A short count tells
// libcurl to abort.
std::size_t VersionUpdate::writeData(void* bytes, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(bytes, size, count, static_cast<FILE*>(file)) * size;
}

std::size_t VersionUpdate::readData(void* bytes, std::size_t size, std::size_t count, void* file) {
    return std::fread(bytes, size, count, static_cast<FILE*>(file)) * size;
}

// Appends to the file of the latest download, opening it anew for each block. Returns the block's
// length, or 0 when the stream reports a failure.
std::size_t VersionUpdate::saveFileData(void* bytes, unsigned int size, unsigned int count) {
    const std::lock_guard lock(downloadFileMutex_);
    // Widened before the product, so it is not computed in the narrower unsigned int.
    const std::size_t length = std::size_t{size} * count;
    savedBytes_.append(static_cast<const char*>(bytes), length);
    std::ofstream file(downloadFilePath_, std::ios::binary | std::ios::app);
    file.write(savedBytes_.data(), static_cast<std::streamsize>(savedBytes_.size()));
    savedBytes_.clear();
    return file ? length : 0;
}

// ---- Unpacking, on the engine's thread.

namespace {

constexpr char kStagingFolder[] = "unpacking";

/// Moves a finished file into place, copying where a rename cannot reach.
void place(const fs::path& staged, const fs::path& target) {
    fs::create_directories(target.parent_path());
    std::error_code error;
    fs::rename(staged, target, error);
    if (!error) return;
    // The copy gets a name of its own beside the target, so that the target is replaced by one
    // rename and is not seen half written. Failures here throw, and `unpackPack` catches them.
    const fs::path partial = target.string() + ".part";
    fs::copy_file(staged, partial, fs::copy_options::overwrite_existing);
    fs::rename(partial, target);
}

}  // namespace

void VersionUpdate::doUpdateAction() {
    if (isUpdateFinished()) {
        // A run that already has its result unpacks nothing, but the database must not stay
        // closed.
        if (databaseClosed_) restoreDatabase();
        return;
    }
    bool allUnpacked = true;
    std::vector<VersionInfoEntity> unpacked = unzipUpdateFiles(allUnpacked);
    // Files first, then patches, then versions: a run cut short in between repeats work but loses none.
    restoreDatabase();
    // Needs the reopened database, so that patches reach the file that a pack may just have
    // brought.
    execSql();
    // Packs unpacked before a failure are recorded too. If 14 fails out of 13, 14 and 15, version
    // 13 is noted and the next run goes on from there.
    for (VersionInfoEntity& pack : unpacked) deleteFromUpdateXml(pack);
    doUpdateFinish(allUnpacked ? kOk : kConnectError);
}

void VersionUpdate::runUnzipFun() {
    {
        const std::lock_guard lock(stateMutex_);
        state_ = kUnpacking;
    }
    // The tick is stopped first because `runProgressFun` starts nothing while one is running.
    stopProgressFun();
    runProgressFun();
}

// Returns the packs unpacked so far. `allUnpacked` is only ever set to false here, so the caller
// must pass it in as true.
std::vector<VersionInfoEntity> VersionUpdate::unzipUpdateFiles(bool& allUnpacked) {
    runUnzipFun();
    curUnpackPackId_ = 0;
    std::vector<VersionInfoEntity> unpacked;
    for (auto& [code, pack] : packList_) {
        ++curUnpackPackId_;
        if (!unpackPack(pack)) {
            // Fetched again next time; the packs after it wait, as they may build on it.
            forgetLeftover(pack);
            removeItems(code);
            allUnpacked = false;
            break;
        }
        unpacked.push_back(pack);
    }
    return unpacked;
}

// Works in two steps: each entry is written to a staging folder, and only when all are read and
// checked are they moved to their targets. A pack that fails while being read therefore changes no
// installed file, and its patches do not reach `sqlList_`.
bool VersionUpdate::unpackPack(const VersionInfoEntity& pack) {
    struct Staged {
        fs::path file;
        fs::path target;
    };
    const fs::path staging = fs::path(updateFolderPath_) / kStagingFolder;
    std::error_code ignored;
    // Removes what a run cut short may have left, so old files do not mix with this pack's.
    fs::remove_all(staging, ignored);
    std::vector<Staged> files;
    std::map<int, std::string> patches;
    std::string package;
    try {
        // Nothing is put in place before the whole pack, with its checksum, has been read.
        fs::create_directories(staging);
        pack::Reader reader(pack.local_path);
        totalUnzipFileNum_ = reader.entryCount();
        currentUnzipFileNum_ = 0;
        while (const std::optional<std::string> entry = reader.nextEntry()) {
            ++currentUnzipFileNum_;
            const pack::EntryKind kind = pack::kindOf(*entry);
            std::string target = saveRootPath_ + *entry;
            if (kind == pack::EntryKind::Application) {
                const std::optional<std::string> folder = platform().initApkDir();
                if (!folder || folder->empty()) throw std::runtime_error("there is no folder for application packages");
                // An application package goes to the folder that the platform names instead of the
                // save root, and its path is remembered for the end.
                target = package = *folder + *entry;
            }
            // Staged files are named by number, so folders in an entry's name play no part here
            // and two entries cannot collide.
            const fs::path staged = staging / std::to_string(files.size());
            std::ofstream file(staged, std::ios::binary);
            if (kind == pack::EntryKind::Patch) {
                std::ostringstream bytes;
                reader.copyContent(bytes);
                std::string document;
                // Deciphered while still staging, so that an unreadable patch fails the pack
                // before any file is in place.
                if (!UpdateDB::initUpdateDBCharDecrypt(*entry, bytes.view(), document)) {
                    throw std::runtime_error(*entry + " does not decipher");
                }
                patches[pack::orderNumber(*entry)] = std::move(document);
                file << bytes.view();
            } else {
                reader.copyContent(file);
            }
            // Closed before the test, since a full disk may show only when the last bytes are
            // flushed.
            file.close();
            if (!file) throw std::runtime_error("cannot write " + staged.string());
            files.push_back({staged, target});
        }
        for (const Staged& staged : files) {
            // A pack that replaces the database would lose the saved logins, so they are written
            // into the staged copy first. Both paths are normalized, as they may spell the same
            // file differently.
            if (fs::path(staged.target).lexically_normal() == fs::path(SQLite3DB::filePath()).lexically_normal() &&
                !SQLite3DB::getSQLite3DB()->saveAllUccInto(staged.file.string())) {
                throw std::runtime_error("the saved logins cannot move into the new database");
            }
        }
        for (const Staged& staged : files) place(staged.file, staged.target);
    } catch (const std::exception& error) {
        std::cout << "exception:" << error.what() << std::endl;
        // Uses the form that reports through an error code, so cleaning up cannot throw out of the
        // handler.
        fs::remove_all(staging, ignored);
        return false;
    } catch (...) {
        std::cout << "unknown exception." << std::endl;
        fs::remove_all(staging, ignored);
        return false;
    }
    fs::remove_all(staging, ignored);
    // Of two patches with one number, the later wins, also across packs.
    for (auto& [number, document] : patches) sqlList_[number] = std::move(document);
    if (!package.empty()) {
        packagePath = package;
        if (forceInstall_ == 1 && forceInstallCallback_ && !target_.expired()) {
            // Setting `forceCalled_` keeps `runProgressFun` from starting the tick again, so after
            // this callback the run reports no more progress and no finish.
            stopProgressFun();
            forceCalled_ = true;
            call(forceInstallCallback_);
        }
    }
    return true;
}

// The version comes last: if the run is cut short before it, the pack still counts as newer than
// the installed version and can be offered again.
void VersionUpdate::deleteFromUpdateXml(VersionInfoEntity& pack) {
    forgetLeftover(pack);
    removeItems(pack.code);
    updateDBVersion(pack);
}

void VersionUpdate::updateDBVersion(VersionInfoEntity& pack) {
    SQLite3DB& database = *SQLite3DB::getSQLite3DB();
    // The row is read first so that its other fields survive the write.
    DBVersion version = database.selectDBVersion();
    version.online_version = pack.code;
    version.name = pack.name;
    database.setDBVersion(version);
}

void VersionUpdate::execSql() {
    // Holds the patches of all packs that were unpacked, one per number.
    for (const auto& [number, document] : sqlList_) UpdateDB::initUpdateDBChar(document.c_str());
}
