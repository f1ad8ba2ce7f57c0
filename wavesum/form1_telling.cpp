// What a screen reader says of the picture, in words for a student: the
// picture's description, replaced as the picture changes, and a short
// announcement of each change.
#include <string>

#include "form1.h"
#include "plot/text.h"

namespace {

using plot::Fill;
using plot::Mark;
using plot::Tr;
using plot::TrN;
using std::to_string;

// The orders a run adds: every odd one up to 103 for the square wave,
// every one up to 100 for the sawtooth. Whole sentences for each curve,
// so that a translation need not fit a curve's name into a sentence.
struct Curve {
    const char* strips;
    const char* stripsDrawn;
    const char* finished;
    int step;
    int lastOrder;
    int lastSlowOrder;
};

constexpr Curve squareWave {
    Mark("Die 21 Harmonischen der Rechteckschwingung, Ordnungen 1, 3, 5 bis 41, als übereinandergestapelte Bänder, "
         "unten Ordnung 1. Jede ist eine Sinuskurve mit der Amplitude 1/n: je höher die Ordnung n, desto flacher und "
         "dichter. Das unterste Band, Ordnung 1, ist zugleich der Anfang der Summenkurve."),
    Mark("Die 21 Harmonischen der Rechteckschwingung sind gezeichnet."),
    Mark("Fertig: Die Summenkurve enthält alle 52 Ordnungen bis 103, oben magentafarben die zuletzt addierte; die "
         "Bänder darüber sind gelöscht. Sie nähert sich der Rechteckform: flach oben und unten, mit senkrechten "
         "Sprüngen. An jedem Sprung schießt sie um etwa 9 Prozent der Sprunghöhe über; dieses Überschwingen bleibt, "
         "wie viele Ordnungen man auch addiert (gibbssches Phänomen)."),
    2, 103, 7
};
constexpr Curve sawtooth {
    Mark("Die 100 Harmonischen der Sägezahnschwingung, Ordnungen 1 bis 100, als übereinandergestapelte Bänder, "
         "unten Ordnung 1. Jede ist eine Sinuskurve mit der Amplitude 1/n: je höher die Ordnung n, desto flacher und "
         "dichter. Die Bänder ab Ordnung 32 liegen oberhalb des Bildes. Das unterste Band, Ordnung 1, ist zugleich "
         "der Anfang der Summenkurve."),
    Mark("Die 100 Harmonischen der Sägezahnschwingung sind gezeichnet."),
    Mark("Fertig: Die Summenkurve enthält alle 100 Ordnungen bis 100, oben magentafarben die zuletzt addierte; die "
         "Bänder darüber sind gelöscht. Sie nähert sich der Sägezahnform: gleichmäßig fallende Geraden, die am Ende "
         "jeder Periode senkrecht nach oben springen. An jedem Sprung schießt sie um etwa 9 Prozent der Sprunghöhe "
         "über; dieses Überschwingen bleibt, wie viele Ordnungen man auch addiert (gibbssches Phänomen)."),
    1, 100, 6
};

const Curve& curveOf(plot::Integer curveMode)
{
    return curveMode == 2 ? sawtooth : squareWave;
}

// "2 Ordnungen, 1 bis 3": the orders already in the sum curve while the
// given one is being added.
std::string ordersBelow(const Curve& curve, int order)
{
    const int count = (order - 1) / curve.step;
    if (count <= 1)
        return Tr("nur Ordnung 1");
    return Fill(TrN("%n Ordnung, 1 bis %1", "%n Ordnungen, 1 bis %1", count), { to_string(order - curve.step) });
}

// The description while an order is being added.
std::string addingDescription(const Curve& curve, int order, bool fastPhase)
{
    if (fastPhase)
        return Fill(Tr("Schnelle Phase: Ordnung %1 wird addiert; die Summenkurve enthält schon %2. Die übrigen "
                       "Ordnungen bis %3 folgen zügig."),
            { to_string(order), ordersBelow(curve, order), to_string(curve.lastOrder) });
    return Fill(Tr("Langsame Phase, Spalte für Spalte zum Mitverfolgen: Ordnung %1 verlässt ihr Band, das dabei weiß "
                   "wird, und wird magentafarben auf die Summenkurve gesetzt. Die Summenkurve enthält schon %2."),
        { to_string(order), ordersBelow(curve, order) });
}

} // namespace

void Form1::TellEmpty(const char* announcement)
{
    Tell(Tr("Das Bild ist leer. „Start Rechteck“ zeichnet die Harmonischen der Rechteckschwingung, „Start Sägezahn“ "
            "die der Sägezahnschwingung; „Ordnungen aufaddieren“ addiert sie danach Ordnung für Ordnung zur "
            "Summenkurve."),
        announcement);
}

void Form1::TellStrips()
{
    const Curve& curve = curveOf(CurveMode);
    Tell(Tr(curve.strips), Tr(curve.stripsDrawn));
}

// The announcements are short, to be spoken before the next one comes:
// the slow phase adds an order about every half second on a fast machine.
// The fast phase is told as it begins, then as it goes on at the pace a
// screen reader can follow.
void Form1::TellAdding(bool fastPhase)
{
    const Curve& curve = curveOf(CurveMode);
    const std::string order = to_string(Order);
    if (!fastPhase)
        Tell(addingDescription(curve, Order, false), Fill(Tr("Ordnung %1 wird addiert."), { order }));
    else if (Order == curve.lastSlowOrder + curve.step)
        Tell(addingDescription(curve, Order, true),
            Fill(Tr("Schnelle Phase bis Ordnung %1."), { to_string(curve.lastOrder) }), plot::Pace::Always);
    else
        Tell(addingDescription(curve, Order, true), Fill(Tr("Ordnung %1 erreicht."), { order }),
            plot::Pace::Progress);
}

void Form1::TellHeld()
{
    const std::string order = to_string(Order);
    Tell(Fill(Tr("Angehalten bei Ordnung %1; die Summenkurve enthält schon %2. „weiter“ setzt das Aufaddieren fort."),
             { order, ordersBelow(curveOf(CurveMode), Order) }),
        Fill(Tr("Angehalten bei Ordnung %1."), { order }));
}

void Form1::TellResumed()
{
    const Curve& curve = curveOf(CurveMode);
    Tell(addingDescription(curve, Order, Order > curve.lastSlowOrder),
        Fill(Tr("Weiter bei Ordnung %1."), { to_string(Order) }));
}

void Form1::TellFinished()
{
    Tell(Tr(curveOf(CurveMode).finished), Tr("Fertig."));
}

void Form1::Tell(const std::string& description, const std::string& announcement, plot::Pace pace)
{
    toldPicture = description;
    const bool sounding = Tone.Playing() && CurveMode != 0;
    Picture1.Describe(sounding ? description + " " + Tr("Man hört die Summenkurve als Ton.") : description,
        announcement, pace);
}

void Form1::TellTone(const char* announcement)
{
    Tell(toldPicture, announcement);
}
