#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "data/VersionInfoEntity.h"
#include "engine/Object.h"
#include "socket/HttpPostJsonObject.h"
#include "socket/LiveTarget.h"

/// Brings the game's data and pictures up to the version that the configuration server announces: asks which update
/// packs exist above the local data version, downloads them (resuming what an earlier run left), unpacks them into
/// "Resources/" of the writable folder, applies their table patches and records the new version.
///
/// The owner polls nothing: a one-second timer on the engine's thread calls its callbacks. The version reply and the
/// downloads run on other threads; whatever happens, a run ends with the database open and the saved logins kept.
class VersionUpdate : public engine::Object {
public:
    /// The callbacks are members of `target` and may be null; none is called once the target is gone.
    template <class T>
    using Callback = std::type_identity_t<void (T::*)()>;

    template <class T>
    VersionUpdate(T* target, Callback<T> finished, Callback<T> downloadProgress, Callback<T> unpackProgress,
                  Callback<T> forceInstall)
        : VersionUpdate(target ? target->token() : engine::LifeToken(), bound(target, finished),
                        bound(target, downloadProgress), bound(target, unpackProgress), bound(target, forceInstall)) {}
    ~VersionUpdate() override;

    /// How often a run reports its progress and, at the first such report after it ends, its end.
    static constexpr float kTickSeconds = 1.0f;

    /// Starts a run; a run still going is abandoned first.
    void executeUpdate();
    /// The version reply, on the request's worker thread.
    void getUpdateInfoBack(const HttpPostJsonObject& reply);

    /// "OK", "ERROR_" and the reply's status, "CTREAT_FOLDER_ERROR", "CONNECT_UPDATE_ERROR" or "UPDATE_TIMEOUT_ERROR".
    std::string getUpdateErrorString() const;
    /// The size of the pack being downloaded.
    std::uint64_t getUpdateTotalDownloadSize() const { return totalDownloadSize_; }
    int getCurDownloadPackId() const { return curDownloadPackId_; }
    int getCurUnpackPackId() const { return curUnpackPackId_; }
    int getTotalPackCount() const { return totalPackCount_; }
    int getTotalUnzipFileNum() const { return totalUnzipFileNum_; }
    int getCurrentUnzipFileNum() const { return currentUnzipFileNum_; }
    /// Where the packs' files go; add it to the search paths once the run is over.
    std::string getDataSaveRootPath() const { return saveRootPath_; }
    int getForceFlag() const { return forceFlag_; }
    /// The version reply's status.
    int getMsgInfo() const { return msgInfo_; }
    bool isUpdateFinished() const;

    static unsigned long long getCurrentDownloadSize() { return currentDownloadSize; }
    static void setCurrentDownloadSize(unsigned long long size) { currentDownloadSize = size; }
    void setTotalPackCount(int count) { totalPackCount_ = count; }
    void setCurDownloadPackId(int number) { curDownloadPackId_ = number; }
    void setCurUnpackPackId(int number) { curUnpackPackId_ = number; }
    void setForceFlag(int flag) { forceFlag_ = flag; }

    LiveTarget& liveTarget() { return liveTarget_; }

    /// Bytes of the current pack on disk, counting what an earlier run left. Any thread.
    static std::atomic<std::uint64_t> currentDownloadSize;

    /// The full path of the application package unpacked last.
    std::string packagePath;
    // The progress screens animate their splash pictures with these.
    int splashTick = 1;
    int splashFrames = 5;
    int splashTicksPerFrame = 5;

    // Transfer callbacks: the standard file functions, and progress that stops the transfer once it is abandoned.
    static std::size_t writeData(void* bytes, std::size_t size, std::size_t count, void* file);
    static std::size_t readData(void* bytes, std::size_t size, std::size_t count, void* file);
    static int my_progress_func(char* transfer, double total, double now, double, double);
    /// Appends the bytes to the file of the pack being downloaded.
    std::size_t saveFileData(void* bytes, unsigned int size, unsigned int count);

private:
    using Call = std::function<void()>;
    enum State { kWaiting = -1, kDownloading = 0, kUnpacking = 1, kFinished = 2 };
    struct Transfer;

    template <class T>
    static Call bound(T* target, Callback<T> callback) {
        if (!target || !callback) return nullptr;
        return [target, callback] { (target->*callback)(); };
    }
    VersionUpdate(engine::LifeToken target, Call finished, Call downloadProgress, Call unpackProgress,
                  Call forceInstall);

    // The worker's side.
    void downloadAll();
    bool checkLocalFile();
    void getTotalDownloadSize();
    bool doUpdate();
    std::uint64_t getDownloadFileLength(const std::string& url);
    bool downloadFile(VersionInfoEntity& pack, int* status);
    bool configureCURL(void* curl);
    bool createLocalFile(VersionInfoEntity& pack);
    bool createNewUpdateInfoXml();
    static std::uint64_t checkFileLength(const char* path);

    // The engine thread's side.
    void doUpdateAction();
    /// Only the first ending of a run counts.
    void doUpdateFinish(const std::string& result);
    void runProgressFun();
    void stopProgressFun();
    void progressFun();
    void runTimeoutScheduler();
    void stopTimeoutScheduler();
    void timeoutScheduler();
    void runUnzipFun();
    /// The packs that unpacked whole, up to the first that did not.
    std::vector<VersionInfoEntity> unzipUpdateFiles(bool& allUnpacked);
    bool unpackPack(const VersionInfoEntity& pack);
    void deleteFromUpdateXml(VersionInfoEntity& pack);
    void updateDBVersion(VersionInfoEntity& pack);
    void execSql();

    /// Abandons the worker of an earlier run and waits for it.
    void stopDownloads();
    void closeDatabase();
    /// Opens the database again and puts the saved logins back, also into a database file that a pack brought.
    void restoreDatabase();
    bool isInUpdateFolder(const std::string& path) const;
    void forgetLeftover(const VersionInfoEntity& pack);
    bool removeItems(int code);
    std::optional<bool> editUpdateXml(const std::function<bool(class TiXmlElement& root)>& edit);
    void call(const Call& callback) const;
    /// Hands work to the engine's thread; dropped when a newer run has begun by then.
    void postToRun(Call work, float delay = 0);

    std::mutex downloadFileMutex_;
    std::string downloadFilePath_;
    std::string savedBytes_;

    std::atomic<int> forceInstall_ = 0;
    std::atomic<int> totalPackCount_ = 0;
    std::atomic<int> curDownloadPackId_ = 0;
    std::atomic<int> curUnpackPackId_ = 0;
    std::atomic<int> forceFlag_ = 0;

    // Guards the run's state, finished flag and result together.
    mutable std::mutex stateMutex_;
    int state_ = kWaiting;
    bool finished_ = false;
    std::string resultText_;

    bool timeoutRunning_ = false;
    int timeoutTicks_ = 0;
    bool progressRunning_ = false;
    bool forceCalled_ = false;

    engine::LifeToken target_;
    Call finishedCallback_;
    Call downloadProgressCallback_;
    Call unpackProgressCallback_;
    Call forceInstallCallback_;

    /// Counts the runs, so that work posted by an earlier one is dropped.
    int run_ = 0;
    int localVersion_ = 0;
    std::atomic<int> msgInfo_ = 0;
    std::map<int, VersionInfoEntity> packList_;
    std::map<int, std::string> sqlList_;
    std::atomic<int> totalUnzipFileNum_ = 0;
    std::atomic<int> currentUnzipFileNum_ = 0;
    std::atomic<std::uint64_t> totalDownloadSize_ = 0;

    std::string updateInfoXmlPath_;
    std::string updateFolderPath_;
    std::string saveRootPath_;
    long connectTimeoutSeconds_ = 30;
    std::vector<char> curlError_;

    std::atomic<bool> cancelled_ = false;
    std::atomic<bool> databaseClosed_ = false;
    std::thread downloader_;
    // Last, so that no reply reaches a half-destroyed object.
    LiveTarget liveTarget_;
};
