#pragma once

#include <string>
#include <vector>

namespace cubeburst {

/// The system's runtime permissions.
class Permissions {
public:
    virtual ~Permissions() = default;

    virtual bool IsGranted(const std::string& permission) = 0;
    /// Whether the system would still show its dialog after a refusal.
    virtual bool ShouldShowRationale(const std::string& permission) = 0;
    /// Shows the system's dialog. The answer is known once the game has the focus again.
    virtual void Request(const std::vector<std::string>& permissions) = 0;
};

/// A desktop asks for none.
class GrantedPermissions final : public Permissions {
public:
    bool IsGranted(const std::string&) override { return true; }
    bool ShouldShowRationale(const std::string&) override { return false; }
    void Request(const std::vector<std::string>&) override {}
};

} // namespace cubeburst
