// Pictures of who changed a quote: the editor's last-change line and the owner's "Cronologia"
// list of the demo quote pre-2 after a state change by the clerk, then a discount, an added item
// and its quantity by the owner. Not a test: `istantanee_preventivi_cronologia DIRECTORY` writes
// the PNG files there for a person to look at.
#include "modules/preventivi/data/scritture.h"
#include "modules/preventivi/ui/editor/modale_cronologia.h"
#include "modules/preventivi/ui/editor/preventivo_editor.h"
#include "shared/lib/orologio.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/stile.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/istantanea.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

// Keeps the event loop running until `condizione` holds, so pending replies and repaints still
// arrive. After 20 seconds it aborts the program and names `cosa`, because the steps that follow
// use the awaited widget without checking it.
void aspetta(const std::function<bool()>& condizione, const char* cosa)
{
    if (!QTest::qWaitFor(condizione, 20'000))
        qFatal("%s non è arrivato", cosa);
}

// Null is a normal answer here: the waits call this again and again until the button appears.
// Buttons hidden inside the page are skipped.
ui::Button* bottone(QWidget* pagina, const QString& nome)
{
    for (auto* b : pagina->findChildren<ui::Button*>()) {
        if (b->accessibleName() == nome && b->isVisibleTo(pagina))
            return b;
    }
    return nullptr;
}

// Stops the clock at `ora` on the demo's first day. Call it before a write, since the change is
// dated with this time.
void a(const QTime& ora)
{
    const QDateTime momento(test::giornoUnoDemo().date(), ora);
    orologio::imposta([momento] { return momento; });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    const QDir cartella(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    test::BancoSchermate banco;
    banco.accedi(Ruolo::Impiegato);

    QScrollArea area;
    auto* pagina = new PreventivoEditor(u"pre-2"_s);
    area.setWidgetResizable(true);
    area.resize(1136, 900);
    area.setWidget(pagina);
    area.show();
    aspetta([&] { return bottone(pagina, u"Riporta in bozza"_s) != nullptr; }, "il preventivo");

    a(QTime(9, 12));
    bottone(pagina, u"Riporta in bozza"_s)->click();
    aspetta([&] { return pagina->findChild<ui::Badge*>(u"badgeStato"_s)->text() == u"Bozza"; },
            "lo stato");

    // The role changes while the page stays open. Only the owner gets "Cronologia", so its
    // appearance shows that the page has followed the sign-in.
    banco.accedi(Ruolo::Titolare);
    aspetta([&] { return bottone(pagina, u"Cronologia"_s) != nullptr; }, "il pulsante");
    a(QTime(14, 5));
    QLineEdit* sconto = nullptr;
    for (auto* campo : pagina->findChildren<QLineEdit*>(u"campoParametro"_s)) {
        if (campo->accessibleName() == u"Sconto"_s)
            sconto = campo;
    }
    sconto->setFocus();
    sconto->selectAll();
    QTest::keyClicks(sconto, u"5"_s);
    QTest::keyClick(sconto, Qt::Key_Return);
    // The state change and the discount make two entries. Waiting for the second one here keeps
    // the discount at 14:05, because the next line moves the clock.
    aspetta([&] { return banco.store().cronologia.size() == 2; }, "lo sconto");

    a(QTime(14, 9));
    NuovaVoce voce;
    voce.preventivo_id = u"pre-2"_s;
    voce.descrizione = u"Tinteggiatura pareti interne"_s;
    voce.unita_misura = UnitaMisura::Mq;
    voce.quantita = 140;
    voce.costo_unitario_materiale = 3.2;
    voce.ore_manodopera_unitarie = 0.15;
    voce.ordine = 6;
    // Waits for the write to finish; the id it returns is needed by the update below.
    const auto nuova = test::attendi(aggiungiVoce(queryClient(), voce));
    a(QTime(14, 11));
    DatiVoce modifica;
    // The other fields are copied as they were, so only the quantity (140 to 152.5) and the
    // material cost (3.2 to 3.45) count as changes.
    modifica.descrizione = voce.descrizione;
    modifica.unita_misura = voce.unita_misura;
    modifica.quantita = 152.5;
    modifica.costo_unitario_materiale = 3.45;
    modifica.ore_manodopera_unitarie = voce.ore_manodopera_unitarie;
    test::attendi(aggiornaVoce(queryClient(), u"pre-2"_s, nuova.value(), modifica));
    area.verticalScrollBar()->setValue(0);
    test::salvaIstantanea(area, cartella.filePath(u"editor-ultima-modifica.png"_s));

    bottone(pagina, u"Cronologia"_s)->click();
    ModaleCronologia* cronologia = pagina->cronologia();
    // Five rows: the state, the discount, the added item, and one for each of the two figures
    // changed in the update.
    aspetta([&] { return cronologia->modello()->rowCount() == 5; }, "la cronologia");
    test::salvaIstantanea(*cronologia, cartella.filePath(u"cronologia-pre-2.png"_s));
    return 0;
}
