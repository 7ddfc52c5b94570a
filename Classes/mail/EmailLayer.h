#pragma once

#include <string>

#include "common/ModalLayer.h"
#include "socket/PendingRequest.h"

struct UserEmail;
namespace engine {
class Label;
class Menu;
class MenuItem;
class ScrollView;
class TableView;
}  // namespace engine

/// The body of the shown mail, in a view that scrolls when the text is long.
class EmailContentScrollView : public ModalLayer {
public:
    static constexpr engine::Size kViewSize{345, 295};

    static EmailContentScrollView* create() { return engine::make<EmailContentScrollView>(); }
    EmailContentScrollView();

    void setContent(const std::string& text);
    /// The label's height for a text: ten bytes a line of 30 points, and at least one line.
    static float labelHeight(const std::string& text);

protected:
    bool init() override;

private:
    engine::ScrollView* view_ = nullptr;
};

class EmailLayer;

/// The mailbox's rows: the left part of a row opens the mail, the right part deletes it.
class EmailList : public ModalLayer {
public:
    static EmailList* create(EmailLayer* window) { return engine::make<EmailList>(window); }
    explicit EmailList(EmailLayer* window);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    bool init() override;

private:
    void fillCell(engine::Node& cell, int index);
    void tapped(engine::Node& cell, int index);

    EmailLayer* window_;
    engine::TableView* table_ = nullptr;
    /// 1 opens, 2 deletes.
    int zone_ = 0;
};

/// The mail window: the list, the shown mail with its attachment, deleting, and the feedback page.
class EmailLayer : public ModalLayer {
public:
    static EmailLayer* create() { return engine::make<EmailLayer>(); }
    EmailLayer();
    ~EmailLayer() override;

    void setEmailContent(int key, UserEmail& mail);
    void sendDelEamilById(int key);
    void sendDelEamil();
    void sendGetEamil();
    void askDelAllEamil();
    void closeEmailLayer();
    void feedbackEmail();

protected:
    bool init() override;

private:
    void setEq(const UserEmail& mail);
    void clearAttachment();
    void removeLocally(int key);
    void rebuildList();
    void showProgress();
    void removeProgress();
    void getEamil(const HttpPostJsonObject& reply, int key);
    /// Waits 30 s under the overlay; a reply that comes later still goes to `late`.
    PendingRequestOptions waitingOptions(HttpCallback late);
    void delEamilOver(const HttpPostJsonObject& reply, int key);
    void delAllEamilOver(const HttpPostJsonObject& reply);

    engine::Menu* menu_ = nullptr;
    engine::MenuItem* claim_ = nullptr;
    EmailList* list_ = nullptr;
    EmailContentScrollView* body_ = nullptr;
    /// Keys of the mailbox, not the records: a reply may rebuild the mailbox.
    int shownKey_ = -1;
    int deletingKey_ = -1;
    PendingRequest request_;
};

/// The feedback page with its three placeholders filled in one pass, so that no filled-in text is read again.
std::string fillFeedbackPage(const std::string& page, const std::string& host, int uid, const std::string& key);
