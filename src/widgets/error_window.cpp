/*
 * Tells the user of an error and turns the answer into what the program does next. `err_hndl`
 * first lets the listener hear of the error, then looks up its explanation, opens the window and
 * acts on the explanation's class and the key pressed. It returns true for another try, returns
 * false to carry on, or ends the program and throws `Abandoned`, so callers must be ready not to
 * get control back.
 */
#include "widgets/error_window.h"

#include "widgets/window.h"

namespace tolvik::widgets {
namespace {

// One listener at a time, or none. It is empty while it is being called.
std::function<void(const Error&)> errorListener;

// What may follow the window: `Fatal` ends the program whatever the answer, `ContinueOrCancel`
// ends it on Esc, and `Retry` does not end it.
enum class Class { Retry, Fatal, ContinueOrCancel };

struct Explanation {
    std::vector<int> numbers;
    Class kind;
    /// In place of the error's code and description; "%1" is the file, here and in the advice.
    QString headline;
    QString advice;
};

const QString escapeOrEnter = "Vajutage ESC, kui tahate katkestada.\nVajutage ENTER, kui tahate uuesti proovida.";

// Searched from the top, and the first match wins: 108 finds the first entry, a number listed
// nowhere the last. That one has no numbers and fits any error, so it must stay, and stay last:
// `explain` uses the result without checking that there is one, and an entry below it would not be
// reached.
const std::vector<Explanation> explanations{
    {{1705, 108}, Class::Retry, "Andmebaasi kasutab keegi teine.", ""},
    {{109, 1502}, Class::Retry, "Andmebaasi kirje on teise kasutaja poolt lukustatud.", ""},
    {{1105, 1002},
     Class::Retry,
     "Viga faili kirjutamisel.",
     "Tõenäolised põhjused:  kettale kirjutamine on blokeeritud,\nketas on formaatimata, ketas on vigane."},
    {{4, 5, 12, 19, 20, 62, 114, 1683, 1707},
     Class::ContinueOrCancel,
     "",
     "Proovige läbi teha sorteerimine menüüst PÜSIANDMED/\n/HOOLDUS/SORTEERIMINE. Kui viga kordub ka pärast seda,\n"
     "siis informeerige võimaluse korral firmat 'Tavrel'."},
    {{102, 1102},
     Class::ContinueOrCancel,
     "",
     "Programm ei saa teha uut faili.\nTõenäoline põhjus:  kettal pole piisavalt vaba ruumi."},
    {{1101},
     Class::ContinueOrCancel,
     "",
     "Programm ei saa avada faili %1\nTõenäolised põhjused: (1) fail on teise kasutaja poolt juba avatud,\n"
     "käivitage programm uuesti;   (2) fail on kadunud, proovige taastada\nfail varukoopiast või programmi "
     "originaalketastelt."},
    {{1307},
     Class::ContinueOrCancel,
     "",
     "Nulli või nullilähedase arvuga jagamine, soovitame viga\nignoreerida ja vajutada jätkamiseks ENTER-klahvile."},
    {{39},
     Class::ContinueOrCancel,
     "",
     "Väärtus on liiga suur või ei mahu talle ettenähtud väljale,\nseda ei salvestatud. Kontrollige sisestatud "
     "andmeid ja vajutage\njätkamiseks ENTER-klahvile."},
    {{1},
     Class::ContinueOrCancel,
     "Programm ei leia faili \"%1\"",
     "Tõenäoline põhjus:  fail on kadunud.\nKõigepealt tehke läbi sorteerimine, et taastada kadunud indeksfailid\n"
     "Kui see ei õnnestu või viga esineb ikkagi, käivitage programm\n"
     "uuesti - faili püütakse automaatselt taastada. Kui see ei õnnestu,\ntaastage fail varukoopiast või programmi "
     "originaalketastelt."},
    {{41},
     Class::ContinueOrCancel,
     "",
     "Programm ei leia andmebaasi juurde kuuluvat mälufaili\n%1. Proovige taastada andmed viimasest varukoopiast\n"
     "või leidke kadunud FPT-fail originaalkettalt."},
    {{55},
     Class::ContinueOrCancel,
     "",
     "Mälumuutujate fail %1 on rikutud.\nProovige taastada andmed viimasest varukoopiast või\n"
     "asendage vigane MEM-fail originaalkettal olevaga."},
    {{15},
     Class::ContinueOrCancel,
     "",
     "Andmebaas %1 on rikutud.\nProovige taastada andmed viimasest varukoopiast või\n"
     "asendage vigane DBF-fail originaalkettal olevaga."},
    {{1405},
     Class::ContinueOrCancel,
     "",
     "Ei õnnestu käivitada DOS-i programmi.\nTõenäolised põhjused: pole piisavalt vaba operatiivmälu,\n"
     "programm ei laia faili COMMAND.COM"},
    {{1282, 1149, 1150, 1151, 1600},
     Class::Fatal,
     "",
     "Programmi tööks pole piisavalt operatiivmälu.\nSoovitus:  katsuge eemaldada mälust kõik üleliigsed\n"
     "programmid, kontrollige faile CONFIG.SYS ja\nAUTOEXEC.BAT ning proovige siis uuesti."},
    {{6},
     Class::Fatal,
     "",
     "Liiga palju avatud faile.\nSoovitus: suurendage failis CONFIG.SYS olevat failide\narvu (peaks olema vähemalt "
     "FILES=120)."},
    {{},
     Class::ContinueOrCancel,
     "",
     "Kirjutage üles teate kood ja kirjeldus ning informeerige\nvõimaluse korral firmat 'Tavrel'."},
};

const Explanation& explain(const Error& error)
{
    return *std::ranges::find_if(explanations, [&](const Explanation& known) {
        return known.numbers.empty() || std::ranges::count(known.numbers, error.number()) > 0;
    });
}

/// True for Enter or any other key, false for Esc.
bool showWindow(const Error& error, const Explanation& explanation, bool canRetry)
{
    const bool canCancel = explanation.kind == Class::ContinueOrCancel;
    const QString headline =
        explanation.headline.isEmpty()
            ? QString("Teate kood: %1\nTeate kirjeldus: %2").arg(error.number()).arg(error.message())
            : QString(explanation.headline).replace("%1", error.file());
    // Without a retry the line breaks hang at the end, and without advice they stand at the start;
    // `trimmed` below removes both.
    const QString advice =
        QString(explanation.advice).replace("%1", error.file()) + "\n\n" + (canRetry ? escapeOrEnter : "");

    Window window("Tehniline viga");
    window.heading(headline);
    window.note(advice.trimmed());
    window.note("Tehniline info: " + error.origin());
    window.note(canCancel ? "Vajutage jätkamiseks ENTER, katkestamiseks ESCAPE ..." : "Vajutage klahvile...");
    const auto goOn = [&] { window.accept(); };
    window.footerButton(canRetry ? "Proovida uuesti" : explanation.kind == Class::Fatal ? "Lõpetada" : "Jätkata", goOn);
    // A fatal error gets no second button, as either answer ends the program. Nor does a `Retry`
    // error whose caller offered no retry: it can just go on.
    if (canRetry || canCancel)
        window.closeButton(canRetry ? "Katkestada" : "Lõpetada programm");
    window.onOtherKey(goOn);
    return window.run();
}

} // namespace

bool err_hndl(const Error& error, Retry retry)
{
    // While the program is ending no further window opens; the caller's work is abandoned instead.
    if (isEnding())
        throw Abandoned();
    if (errorListener) {
        // An error while recording an error must not come back here.
        const Guard restore([listener = errorListener] { errorListener = listener; });
        try {
            // `exchange` empties `errorListener` before the call, so an error inside the listener
            // finds none and goes straight to its own window. The guard puts the listener back at
            // the end of this block, before the window for the present error opens.
            std::exchange(errorListener, {})(error);
        } catch (const std::exception&) {
            // The user still gets to see the first one.
        }
    }
    const Explanation& explanation = explain(error);
    const bool canRetry = explanation.kind == Class::Retry && retry == Retry::Offered;
    const bool goOn = showWindow(error, explanation, canRetry);
    // Esc on a `Retry` error does not lead here; it returns false and the program runs on. The
    // throw keeps the caller from continuing after the step that failed.
    if (explanation.kind == Class::Fatal || (explanation.kind == Class::ContinueOrCancel && !goOn)) {
        endProgram();
        throw Abandoned();
    }
    return canRetry && goOn;
}

// The guard brings back the listener that was in place before, so nested guards must end in the
// reverse order of their making. The result has to be kept: once the guard is dropped, the
// listening is over.
Guard onError(std::function<void(const Error&)> listener)
{
    return Guard([former = std::exchange(errorListener, std::move(listener))] { errorListener = former; });
}

} // namespace tolvik::widgets
