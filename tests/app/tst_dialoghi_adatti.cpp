/*
 * Opens the program's dialogs one at a time over a 1024 × 700 window, on demonstration data, and
 * lists as text whatever the user could neither see nor scroll to. Each table row carries a
 * function that builds and opens one dialog, so a single test body serves them all. That body
 * signs in first, because several of these functions read from the demonstration store, then opens
 * the dialog, waits for its reads and measures it. The table itself also needs a signed-in bench
 * for a moment, to make one row for each work item.
 */
#include "app/modale_collegamento.h"
#include "modules/anagrafica/data/letture.h"
#include "modules/anagrafica/ui/dialoghi/modale_dipendente.h"
#include "modules/anagrafica/ui/dialoghi/modale_documento.h"
#include "modules/anagrafica/ui/dialoghi/modale_subappaltatore.h"
#include "modules/cantieri/data/letture.h"
#include "modules/cantieri/ui/dialogo/modale_cantiere.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "modules/impresa/ui/modale_impresa.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"
#include "modules/preventivi/ui/editor/modale_cronologia.h"
#include "modules/preventivi/ui/elenco/modale_nuovo_preventivo.h"
#include "modules/preventivi/ui/voci/modifica_voce.h"
#include "shared/nhost/forme.h"
#include "shared/ui/button.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <functional>
#include <memory>

using namespace orvek;
using namespace Qt::StringLiterals;

namespace {

// The smallest window the program is used in.
constexpr QSize FINESTRA{1024, 700};

// A dialog of the program opened in `finestra`, filled as the user meets it.
using Apertura = std::function<ui::Modal*(QWidget* finestra)>;

// Describes a widget for a failure message by class, object name and visible text, for example
// QLabel 'descrizioneModal' «...». Label texts are cut to 40 characters, and the accessible name
// is used only for widgets that are neither labels nor buttons.
QString nome(const QWidget* w)
{
    QString testo = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        testo += u" '"_s + w->objectName() + u'\'';
    if (const auto* l = qobject_cast<const QLabel*>(w))
        testo += u" «"_s + l->text().left(40) + u'»';
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        testo += u" «"_s + b->text() + u'»';
    else if (!w->accessibleName().isEmpty())
        testo += u" «"_s + w->accessibleName() + u'»';
    return testo;
}

// A widget Qt draws inside another as part of it (a line edit's buttons, a combo's parts).
bool interno(const QWidget* w)
{
    // The walk starts from the parent, so a line edit or a combo is still measured itself and only
    // its inner parts are skipped. Lists, tables and text views scroll their own content and count
    // as internal too; a plain QScrollArea does not, because it holds the dialog's real fields.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || p->inherits("QLineEdit") ||
            p->inherits("QAbstractSpinBox") ||
            (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)))
            return true;
    return false;
}

// What of the dialog the user can neither see nor scroll to: a widget past its parent's
// edges (its parent cuts it), a scrolled body wider than its view (it never scrolls sideways),
// a one-line text or a button narrower than its text, the dialog past the window.
QStringList fuoriVista(const ui::Modal* dialogo)
{
    QStringList difetti;
    if (dialogo->width() > FINESTRA.width() || dialogo->height() > FINESTRA.height())
        difetti << u"il dialogo (%1 × %2) supera la finestra"_s.arg(dialogo->width())
                       .arg(dialogo->height());
    // The search goes through all levels while each widget is compared only with its direct
    // parent, so an overflow is reported where it happens.
    for (const QWidget* w : dialogo->findChildren<QWidget*>()) {
        // Visibility is asked relative to the dialog, which leaves out hidden parts. Separate
        // windows are skipped because their position is not in the parent's coordinates.
        if (!w->isVisibleTo(dialogo) || w->isWindow() || interno(w))
            continue;
        const QWidget* genitore = w->parentWidget();
        // Qt puts the content of a scroll area inside a viewport, so the area is the grandparent
        // of that content.
        const auto* vista =
            genitore ? qobject_cast<const QScrollArea*>(genitore->parentWidget()) : nullptr;
        if (vista && genitore == vista->viewport()) {
            // A scroll area's content: it may be taller than the view, never wider.
            if (vista->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                w->width() > genitore->width())
                difetti << nome(w) + u" è più largo della sua vista (%1 > %2)"_s.arg(w->width())
                                         .arg(genitore->width());
            continue;
        }
        // One pixel of tolerance on each side: in a parent 100 wide, with pixels 0 to 99, a child
        // may cover -1 to 100.
        if (!genitore->rect().adjusted(-1, -1, 1, 1).contains(w->geometry()))
            difetti << nome(w) + u" esce da "_s + nome(genitore);
        // Labels that wrap are left out, since they grow in height instead. With a hint of 120, a
        // width of 119 passes and 118 is reported.
        if (const auto* l = qobject_cast<const QLabel*>(w);
            l && !l->wordWrap() && !l->text().isEmpty() && l->width() + 1 < l->sizeHint().width())
            difetti << nome(w) + u" è tagliato"_s;
        // Measured against the minimum hint, as a button may be narrower than its preferred width
        // and still show its text. Buttons without text have nothing to cut.
        if (const auto* b = qobject_cast<const QAbstractButton*>(w);
            b && !b->text().isEmpty() && b->width() + 1 < b->minimumSizeHint().width())
            difetti << nome(w) + u" è tagliato"_s;
    }
    return difetti;
}

// No read of the dialog still under way.
bool letto(const QWidget* dialogo)
{
    // Placeholders are searched afresh at each attempt, because a finished read may replace
    // widgets. The wait keeps events running so the reads can proceed, and gives false if a
    // placeholder is still visible when the time is up.
    return QTest::qWaitFor([dialogo] {
        for (const auto* s : dialogo->findChildren<ui::Scheletro*>())
            if (s->isVisible())
                return false;
        return true;
    });
}

// Joins the work items of every site, in the order the sites are listed. It needs a signed-in
// bench, and a site whose detail comes back empty adds nothing.
QList<cantieri::LavorazioneBoard> tutteLeLavorazioni()
{
    QList<cantieri::LavorazioneBoard> tutte;
    const auto cantieri = test::attendi(cantieri::elencoCantieri(Forma::Ufficio));
    for (const auto& c : cantieri) {
        const auto dettaglio = test::attendi(cantieri::dettaglioCantiere(c.id, Forma::Ufficio));
        if (dettaglio)
            tutte << dettaglio->lavorazioni;
    }
    return tutte;
}

} // namespace

// Test columns store their values through Qt's meta-type system, which must know the type before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Apertura)

// Every dialog of the program, at the smallest window, shows all of itself or lets the user
// scroll to it.
class TestDialoghiAdatti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Applied before any measurement, since fonts and style decide the size hints that fuoriVista
    // compares with.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    // The functions are only stored here and run later, in the test body, against that row's own
    // bench. Each returns a dialog that the test then owns.
    void nessunDialogoTaglia_data()
    {
        QTest::addColumn<Apertura>("apertura");
        QTest::newRow("nuovo cantiere") << Apertura([](QWidget* f) {
            auto* d = new cantieri::ModaleCantiere(std::nullopt, f);
            d->apri();
            return d;
        });
        QTest::newRow("modifica cantiere") << Apertura([](QWidget* f) {
            auto* d = new cantieri::ModaleCantiere(u"can-1"_s, f);
            d->apri();
            return d;
        });
        QTest::newRow("nuovo documento") << Apertura([](QWidget* f) {
            auto* d = new anagrafica::ModaleDocumento(f);
            d->apri({std::nullopt,
                     {anagrafica::GenereIntestatario::Dipendente, u"dip-1"_s, u"Rossi Mario"_s}});
            return d;
        });
        // Opens the first document found among the staff, so the demonstration data must hold at
        // least one. The click only brings up the confirmation; nothing is deleted.
        QTest::newRow("documento, conferma dell'eliminazione") << Apertura([](QWidget* f) {
            const auto personale = test::attendi(anagrafica::elencoPersonale(Forma::Ufficio));
            auto* d = new anagrafica::ModaleDocumento(f);
            for (const auto& dip : personale.dipendenti)
                if (!dip.documenti.isEmpty()) {
                    d->apri({dip.documenti.first(),
                             {anagrafica::GenereIntestatario::Dipendente, dip.id, dip.cognome}});
                    break;
                }
            d->pulsanteElimina()->click();
            return d;
        });
        QTest::newRow("nuovo dipendente") << Apertura([](QWidget* f) {
            auto* d = new anagrafica::ModaleDipendente(f);
            d->apriNuovo();
            return d;
        });
        QTest::newRow("nuovo subappaltatore") << Apertura([](QWidget* f) {
            auto* d = new anagrafica::ModaleSubappaltatore(f);
            d->apriNuovo();
            return d;
        });
        QTest::newRow("dati dell'impresa") << Apertura([](QWidget* f) {
            auto* d = new impresa::ModaleImpresa(f);
            d->apri();
            return d;
        });
        QTest::newRow("nuovo preventivo") << Apertura([](QWidget* f) {
            auto* d = new preventivi::NuovoPreventivo(f);
            d->apri();
            return d;
        });
        QTest::newRow("contratto") << Apertura([](QWidget* f) {
            // Relies on the test body having marked pre-2 as approved before this runs.
            const auto p = test::attendi(preventivi::dettaglioPreventivo(u"pre-2"_s));
            auto* d = new preventivi::ModaleConversioneContratto(f);
            d->apri(*p, 1183.46);
            return d;
        });
        QTest::newRow("voce del preventivo") << Apertura([](QWidget* f) {
            const auto p = test::attendi(preventivi::dettaglioPreventivo(u"pre-1"_s));
            auto* d = new preventivi::ModificaVoce(f);
            d->apri(p->id, p->voci.first());
            return d;
        });
        QTest::newRow("cronologia") << Apertura([](QWidget* f) {
            auto* d = new preventivi::ModaleCronologia(u"pre-2"_s, u"PREV-2026-002"_s, {}, f);
            d->impostaAperta(true);
            return d;
        });
        QTest::newRow("collegamento al progetto") << Apertura([](QWidget* f) {
            auto* d = new app::ModaleCollegamento(app::ModaleCollegamento::Motivo::Cambio, f);
            d->apri(std::nullopt);
            return d;
        });
        // Every work item of the demonstration, and its delete confirmation.
        test::BancoSchermate banco;
        // This bench lasts only while the table is built. The rows below therefore capture their
        // work item by value and do not refer back to it.
        banco.accedi(Ruolo::Titolare);
        for (const auto& l : tutteLeLavorazioni()) {
            // The id in the tag keeps two work items with the same title apart.
            QTest::addRow("lavorazione %s «%s»", qPrintable(l.id), qPrintable(l.titolo))
                << Apertura([l](QWidget* f) {
                       auto* d = new cantieri::ModaleLavorazione(l.cantiere_id, f);
                       d->apri(l);
                       return d;
                   });
        }
        QTest::newRow("lavorazione, conferma dell'eliminazione") << Apertura([](QWidget* f) {
            const auto l = tutteLeLavorazioni().first();
            auto* d = new cantieri::ModaleLavorazione(l.cantiere_id, f);
            d->apri(l);
            d->findChild<QAbstractButton*>(u"eliminaLavorazione"_s)->click();
            return d;
        });
    }

    void nessunDialogoTaglia()
    {
        QFETCH(Apertura, apertura);
        test::BancoSchermate banco;
        banco.accedi(Ruolo::Titolare);
        // Changed in the store before the dialog opens, so that its read already finds the
        // approved state. The loop goes by reference, as a copy would leave the store untouched.
        for (auto& p : banco.store().preventivi)
            if (p.value(u"id"_s).toString() == u"pre-2"_s)
                p[u"stato"_s] = u"approvato"_s;
        QWidget finestra;
        finestra.resize(FINESTRA);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        // Declared after the window, so the dialog is deleted first and leaves its parent's list
        // of children; the window then has nothing to delete twice.
        std::unique_ptr<ui::Modal> dialogo(apertura(&finestra));
        QVERIFY(dialogo->isVisible());
        QVERIFY(letto(dialogo.get()));
        // Reads that fill selects and fields may still change the layout: the last one counts.
        QTRY_VERIFY2(fuoriVista(dialogo.get()).isEmpty(),
                     qPrintable(fuoriVista(dialogo.get()).join(u"\n"_s)));
        // A dialog squeezed below the minimum for its declared size could still pass the check
        // above, so the width is tested on its own.
        QVERIFY(dialogo->width() >= ui::Modal::larghezzaMinima(dialogo->larghezza()));
        // When the variable names a folder, each row that passed leaves a picture there. Runs of
        // other characters in the tag become one underscore: "dati dell'impresa" is saved as
        // dati_dell_impresa.png.
        if (const QString cartella = qEnvironmentVariable("ORVEK_ISTANTANEE_DIALOGHI");
            !cartella.isEmpty()) {
            QDir().mkpath(cartella);
            QString file = QString::fromUtf8(QTest::currentDataTag());
            file.replace(QRegularExpression(u"[^A-Za-z0-9-]+"_s), u"_"_s);
            dialogo->grab().save(cartella + u'/' + file + u".png"_s);
        }
    }
};

ORVEK_TEST(TestDialoghiAdatti)

#include "tst_dialoghi_adatti.moc"
