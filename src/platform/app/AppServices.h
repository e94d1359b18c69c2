#pragma once
#include <string>
#include <vector>

#include "platform/core/Service.h"

namespace morva {

class Engine;

// What the game asks of the system around it: open a web or store address,
// quit, tell its package identifier.
class AppServices : public Service {
public:
    static constexpr const char* kDefaultPackageId = "com.morva.game";
    static constexpr const char* kPackageIdVariable = "MORVA_PACKAGE_ID";

    // The package id from $MORVA_PACKAGE_ID when that holds a valid one
    // (dot-separated letters, digits and underscores), else the built-in one.
    static std::string configuredPackageId();
    static bool isValidPackageId(const std::string& id);

    // Headless engines record addresses instead of opening them.
    explicit AppServices(Engine& engine, std::string packageId = configuredPackageId());
    ~AppServices() override;
    const char* serviceName() const override { return "app"; }

    // Opens an allowed address (see isOpenableUrl) with the desktop's opener,
    // the address passed as one argument, never through a shell. A refused
    // address prints one line and returns false, as does a failed start.
    bool openUrl(const std::string& url);
    void quit();
    const std::string& packageId() const { return packageId_; }
    // False (and unchanged) for an id that is not valid.
    bool setPackageId(std::string id);

    // Record only (tests, headless) or really open.
    bool recordOnly() const { return recordOnly_; }
    void setRecordOnly(bool on) { recordOnly_ = on; }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    void clearOpenedUrls() { opened_.clear(); }
    // Openers that started but then reported failure (no browser on the
    // desktop, say): counts up, so a caller can notice a new one.
    int failedOpens() const { return failedOpens_; }

    // The program run to open addresses (tests point it elsewhere).
    void setOpener(std::string program) { opener_ = std::move(program); }

    void endFrame() override; // collects finished opener processes

private:
    void reap(bool wait);
    Engine& engine_;
    std::string packageId_;
    bool recordOnly_;
    std::string opener_ = "xdg-open";
    std::vector<std::string> opened_;
    std::vector<int> children_;
    int failedOpens_ = 0;
};

} // namespace morva
