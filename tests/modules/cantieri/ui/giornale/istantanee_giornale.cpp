// Pictures of the site page's journal and team tabs, which a snapshot of a path cannot reach
// (it opens on the board). Not a test: `istantanee_cantieri_giornale DIRECTORY` writes the PNG
// files there for a person to look at, as titolare and as capocantiere, then a day with thirty
// photos and both tabs in the room a 1024-pixel window leaves beside its sidebar.
#include "modules/cantieri/ui/cantiere/cantiere_page.h"
#include "modules/cantieri/ui/cantiere/testata_cantiere.h"
#include "modules/cantieri/ui/giornale/foto_giornale.h"
#include "modules/cantieri/ui/giornale/giornale_lavori.h"
#include "modules/cantieri/ui/squadra/squadra_conformita.h"
#include "shared/ui/button.h"
#include "shared/ui/schede.h"
#include "shared/ui/stile.h"
#include "shell/dialoghi.h"
#include "support/banco_schermate.h"
#include "support/istantanea.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

// A small picture with a gradient, so that cropping shows.
QString foto(const QTemporaryDir& cartella, const QString& nome, QSize dimensione, QColor colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    QPainter p(&immagine);
    QLinearGradient sfumatura(0, 0, dimensione.width(), dimensione.height());
    sfumatura.setColorAt(0, colore);
    // Divides the brightness by 2.5, so opposite corners differ clearly.
    sfumatura.setColorAt(1, colore.darker(250));
    p.fillRect(immagine.rect(), sfumatura);
    // The painter must let go of the image before it is saved.
    p.end();
    const QString percorso = cartella.filePath(nome);
    // Saved to disk because the panel takes paths, as from a file chooser. The file lasts as long
    // as `cartella`.
    immagine.save(percorso, "PNG");
    return percorso;
}

void fotografa(Ruolo ruolo, const QString& nomeRuolo, const QDir& uscita)
{
    // Each call has a bench of its own, so photos added for one role do not appear in the next.
    // Declared first, it outlives the page that reads from it.
    test::BancoSchermate banco;
    banco.accedi(ruolo);
    QTemporaryDir cartella;
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(1200, 1700);
    auto* pagina = new CantierePage(u"can-1"_s);
    area.setWidget(pagina);
    area.show();
    // The header can be missing until the site's data arrives, hence the null check before the
    // visibility.
    if (!QTest::qWaitFor([pagina] { return pagina->testata() && pagina->testata()->isVisible(); }))
        qFatal("il cantiere non è arrivato");

    pagina->schede()->impostaCorrente(static_cast<int>(CantierePage::Scheda::Giornale));
    auto* giornale = pagina->findChild<GiornaleLavori*>();
    // Three is the number of entries the demo store holds for this site; if that data changes,
    // this count and the one in fotografaStretta must follow.
    if (!QTest::qWaitFor([giornale] { return giornale->voci().size() == 3; }))
        qFatal("il giornale non è arrivato");
    // Two photos on the latest day.
    FotoGiornale* pannello = giornale->voci().first()->foto();
    // One wide and one tall, so cropping shows in both directions.
    pannello->carica({foto(cartella, u"a.png"_s, {640, 360}, QColor(0xfc, 0xa3, 0x11)),
                      foto(cartella, u"b.png"_s, {300, 500}, QColor(0x35, 0x48, 0x6d))});
    // Waits for the decoded images as well as the count, or the picture could catch blank
    // thumbnails. The size comes first and guards the two indexed reads.
    if (!QTest::qWaitFor([pannello] {
            const auto m = pannello->miniature();
            return m.size() == 2 && !m[0]->immagine().isNull() && !m[1]->immagine().isNull();
        }))
        qFatal("le foto non sono arrivate");
    test::salvaIstantanea(area, uscita.filePath(u"giornale-%1.png"_s.arg(nomeRuolo)));

    QTest::mouseClick(giornale->registra(), Qt::LeftButton);
    // Focus given as if by the Tab key, so the picture can show how a focused thumbnail looks.
    pannello->miniature().first()->setFocus(Qt::TabFocusReason);
    test::salvaIstantanea(area, uscita.filePath(u"giornale-modulo-%1.png"_s.arg(nomeRuolo)));

    pagina->schede()->impostaCorrente(static_cast<int>(CantierePage::Scheda::Squadra));
    auto* squadra = pagina->findChild<SquadraConformita*>();
    // The panel may be visible before its people are loaded, so at least one row is required,
    // found by the object name the panel gives it.
    if (!QTest::qWaitFor([squadra] {
            return squadra->isVisible() && squadra->persone() &&
                   squadra->persone()->findChildren<QFrame*>(u"personaConformita"_s).size() > 0;
        }))
        qFatal("la squadra non è arrivata");
    test::salvaIstantanea(area, uscita.filePath(u"squadra-%1.png"_s.arg(nomeRuolo)));
}

// The room the page has in a 1024-pixel window, beside the sidebar and within its margins.
constexpr int LARGHEZZA_1024 = 1024 - 240 - 2 * 32;

// Thirty photos on the latest day, the journal and the team at `larghezza`.
void fotografaStretta(int larghezza, const QString& nome, const QDir& uscita)
{
    test::BancoSchermate banco;
    banco.accedi(Ruolo::Capocantiere);
    QTemporaryDir cartella;
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(larghezza, 2400);
    auto* pagina = new CantierePage(u"can-1"_s);
    area.setWidget(pagina);
    area.show();
    if (!QTest::qWaitFor([pagina] { return pagina->testata() && pagina->testata()->isVisible(); }))
        qFatal("il cantiere non è arrivato");
    // The page opens on the board, so this one is taken before any tab is chosen.
    test::salvaIstantanea(area, uscita.filePath(u"board-%1.png"_s.arg(nome)));

    pagina->schede()->impostaCorrente(static_cast<int>(CantierePage::Scheda::Giornale));
    auto* giornale = pagina->findChild<GiornaleLavori*>();
    if (!QTest::qWaitFor([giornale] { return giornale->voci().size() == 3; }))
        qFatal("il giornale non è arrivato");
    FotoGiornale* pannello = giornale->voci().first()->foto();
    QStringList trenta;
    // The hue moves by 37 degrees each time, wrapping at 360: photo 10 lands on 370 - 360 = 10. No
    // hue repeats within the thirty, so a photo shown twice or out of place can be spotted.
    for (int i = 0; i < 30; ++i)
        trenta << foto(cartella, u"f%1.png"_s.arg(i), {400, 300},
                       QColor::fromHsv((i * 37) % 360, 160, 230));
    pannello->carica(trenta);
    // Up to a minute instead of the default five seconds, as thirty photos have to be stored, read
    // back and decoded.
    if (!QTest::qWaitFor(
            [pannello] {
                const auto m = pannello->miniature();
                return m.size() == 30 && std::all_of(m.cbegin(), m.cend(), [](auto* x) {
                           return !x->immagine().isNull();
                       });
            },
            60000))
        qFatal("le foto non sono arrivate");
    test::salvaIstantanea(area, uscita.filePath(u"giornale-30-foto-%1.png"_s.arg(nome)));

    pagina->schede()->impostaCorrente(static_cast<int>(CantierePage::Scheda::Squadra));
    auto* squadra = pagina->findChild<SquadraConformita*>();
    if (!QTest::qWaitFor([squadra] {
            return squadra->isVisible() && squadra->persone() &&
                   squadra->persone()->findChildren<QFrame*>(u"personaConformita"_s).size() > 0;
        }))
        qFatal("la squadra non è arrivata");
    test::salvaIstantanea(area, uscita.filePath(u"squadra-%1.png"_s.arg(nome)));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    // Without an argument the pictures go to the current directory.
    const QDir cartella(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Three pictures from each of the four calls, twelve in all. The name passed in ends each file
    // name and must differ between calls, or one would overwrite another's.
    fotografa(Ruolo::Titolare, u"titolare"_s, cartella);
    fotografa(Ruolo::Capocantiere, u"capocantiere"_s, cartella);
    // The wider page gives the same views for comparison with the 720-pixel one.
    fotografaStretta(1200, u"1200"_s, cartella);
    fotografaStretta(LARGHEZZA_1024, u"1024"_s, cartella);
    return 0;
}
