#pragma once

#include <string>
#include <vector>

namespace cubeburst {

/// Opens addresses in the browser, the store or the mail program.
class Links {
public:
    virtual ~Links() = default;

    /// Only http, https, mailto and the store's scheme; anything else, or nothing, opens nothing.
    void Open(const std::string& url);
    /// Every link that was opened in this run.
    const std::vector<std::string>& Opened() const { return opened; }

private:
    virtual void Launch(const std::string& url) = 0;

    std::vector<std::string> opened;
};

/// Only keeps the list, for tests and tools.
class RecordedLinks final : public Links {
    void Launch(const std::string&) override {}
};

/// Hands links to the desktop, never through a shell.
class DesktopLinks final : public Links {
    void Launch(const std::string& url) override;
};

} // namespace cubeburst
