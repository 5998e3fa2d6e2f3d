#pragma once

#include "company/user.h"

#include <QStringList>

#include <deque>

namespace tolvik::tools {

/// A user without a screen, who remembers what was said and answers from a list.
class ScriptedUser : public User {
public:
    /// Every notice, question and reported error, in order.
    QStringList heard;
    /// 1 for yes or the first button. A question that finds none throws.
    std::deque<int> answers;
    bool pressedEscape = false;

    void tell(const QString& text) override { heard << text; }
    void warn(const QString& text, const QString&) override { heard << text; }
    void notify(const QString& text) override { heard << text; }
    bool ask(const QString& text) override { return choose(text, {}, {}) == 1; }
    bool askNo(const QString& text) override { return ask(text); }
    int choose(const QString& text, const QString&, const QString&) override
    {
        heard << text;
        if (answers.empty())
            throw std::logic_error("unexpected question: " + text.toStdString());
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    Guard busy(const QString&) override { return {}; }
    void progress(const QString&) override {}
    bool wantsToStop() override { return pressedEscape; }
    /// Without a prepared answer the error goes on to the caller.
    bool retry(const Error& error) override { return answers.empty() ? throw error : ask(error.message()); }
    void report(const Error& error) override { heard << error.message(); }
};

} // namespace tolvik::tools
