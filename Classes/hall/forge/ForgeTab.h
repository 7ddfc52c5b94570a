#pragma once

struct UpGradeBag;

/// What a forge tab takes from its item picker when a cell is dropped on its work area.
class ForgeTab {
public:
    // Tags of the three tabs in the forge window; the picker finds its tab's kind by them.
    static constexpr int kUpgradeTag = 101;
    static constexpr int kInsetTag = 102;
    static constexpr int kComposeTag = 103;

    virtual void setUpItem(const UpGradeBag&) {}
    virtual void setInsetItem(const UpGradeBag&) {}
    /// Whether a request went out.
    virtual bool insetDiamond(const UpGradeBag&) { return false; }
    virtual void setComposeItem(const UpGradeBag&) {}

protected:
    ~ForgeTab() = default;
};
