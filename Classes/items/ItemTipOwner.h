#pragma once

/// The window that an item tip with action buttons lies on: the bag window carries out what the buttons ask.
class ItemTipOwner {
public:
    virtual void changeEuipment(int tid) = 0;
    virtual void useItem(int tid, int bagId) = 0;
    virtual void showSellDialog(int bagId, int tid, int num) = 0;
    virtual void showRenewDialog(int tid) = 0;
    /// Opens the forge on the item and closes the bag window, and with it the tip.
    virtual void showForge(int tid) = 0;

protected:
    ~ItemTipOwner() = default;
};
