/*
 * Passes the questions, messages and progress of a `User` on to the kit's dialogs, banners and
 * notices. The class has no fields, so one object serves every caller, and answers come straight
 * back as return values.
 */
#include "widgets/screen_user.h"

#include "widgets/banners.h"
#include "widgets/error_window.h"
#include "widgets/messages.h"

namespace tolvik::widgets {
namespace {

class ScreenUser : public User {
public:
    void tell(const QString& text) override { teade2(text); }
    void warn(const QString& text, const QString& title) override { messageBox(text, title, Mark::Warning); }
    bool ask(const QString& text) override { return kusimus(text); }
    bool askNo(const QString& text) override { return kusimusEi(text); }
    int choose(const QString& text, const QString& first, const QString& second) override
    {
        return teade(text, first, second);
    }
    // Both `retry` and `report` end in `err_hndl`; `retry` alone passes `Retry::Offered` and hands
    // back the answer.
    bool retry(const Error& error) override { return err_hndl(error, Retry::Offered); }
    void report(const Error& error) override { err_hndl(error); }
    void notify(const QString& text) override { showNotice(text); }
    Guard busy(const QString& text) override { return showBanner(text); }
    void progress(const QString& text) override { showBannerLine(text); }
    bool wantsToStop() override { return escapePressedUnderBanner(); }
};

} // namespace

User& screenUser()
{
    // Built at the first call and kept until the program exits, so the reference stays good in
    // between.
    static ScreenUser user;
    return user;
}

} // namespace tolvik::widgets
