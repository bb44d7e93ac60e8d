// Pictures of what a snapshot of a path cannot reach: the quote list with a search typed and a
// state chosen, its empty result, the contract list searched, the editor's questions before
// approving and deleting, a parameter refused, a change refused by the backend because the quote
// was approved elsewhere, and who changed a quote: the editor's last-change line and the owner's
// "Cronologia" of pre-2 after a state change by the clerk, then a discount, an added item and its
// quantity by the owner. Not a test: `istantanee_preventivi_ricerca DIRECTORY` writes the PNG
// files there for a person to look at.
#include "modules/preventivi/data/scritture.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"
#include "modules/preventivi/ui/contratti/contratti_page.h"
#include "modules/preventivi/ui/contratti/tabella_contratti.h"
#include "modules/preventivi/ui/editor/modale_cronologia.h"
#include "modules/preventivi/ui/editor/preventivo_editor.h"
#include "modules/preventivi/ui/elenco/preventivi_page.h"
#include "modules/preventivi/ui/elenco/tabella_preventivi.h"
#include "shared/lib/orologio.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/chip.h"
#include "shared/ui/pannello_conferma.h"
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
#include <QTextStream>
#include <QToolButton>

#include <memory>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

void aspetta(const std::function<bool()>& condizione, const char* cosa)
{
    if (!QTest::qWaitFor(condizione, 20'000))
        qFatal("%s non è arrivato", cosa);
}

// The editor of `id` in a scrolling area as the page area gives it.
struct Editor {
    QScrollArea area;
    PreventivoEditor* pagina;

    explicit Editor(const QString& id) : pagina(new PreventivoEditor(id))
    {
        area.setWidgetResizable(true);
        area.resize(1136, 1300);
        area.setWidget(pagina);
        area.show();
        aspetta(
            [this] {
                const auto* corpo = pagina->findChild<QWidget*>(u"corpoPreventivo"_s);
                return corpo && corpo->isVisible();
            },
            "il preventivo");
    }
    ui::Button* bottone(const QString& nome) const
    {
        for (auto* b : pagina->findChildren<ui::Button*>()) {
            if (b->accessibleName() == nome && b->isVisibleTo(pagina))
                return b;
        }
        qFatal("pulsante %s assente", qPrintable(nome));
    }
    // Types `testo` over the parameter `nome` and confirms it.
    void scriviParametro(const QString& nome, const QString& testo) const
    {
        for (auto* campo : pagina->findChildren<QLineEdit*>(u"campoParametro"_s)) {
            if (campo->accessibleName() != nome)
                continue;
            campo->setFocus();
            campo->selectAll();
            QTest::keyClicks(campo, testo);
            QTest::keyClick(campo, Qt::Key_Return);
            return;
        }
        qFatal("parametro %s assente", qPrintable(nome));
    }
};

// The button named `nome` shown on the page, or null.
ui::Button* visibile(QWidget* pagina, const QString& nome)
{
    for (auto* b : pagina->findChildren<ui::Button*>()) {
        if (b->accessibleName() == nome && b->isVisibleTo(pagina))
            return b;
    }
    return nullptr;
}

void alle(const QTime& ora)
{
    const QDateTime momento(test::giornoUnoDemo().date(), ora);
    orologio::imposta([momento] { return momento; });
}

void cronologia(test::BancoSchermate& banco, const QDir& cartella)
{
    banco.accedi(Ruolo::Impiegato);
    Editor e(u"pre-2"_s);
    e.area.resize(1136, 900);
    alle(QTime(9, 12));
    e.bottone(u"Riporta in bozza"_s)->click();
    aspetta([&] { return e.pagina->findChild<ui::Badge*>(u"badgeStato"_s)->text() == u"Bozza"; },
            "lo stato");

    banco.accedi(Ruolo::Titolare);
    aspetta([&] { return visibile(e.pagina, u"Cronologia"_s) != nullptr; }, "il pulsante");
    alle(QTime(14, 5));
    QLineEdit* sconto = nullptr;
    for (auto* campo : e.pagina->findChildren<QLineEdit*>(u"campoParametro"_s)) {
        if (campo->accessibleName() == u"Sconto"_s)
            sconto = campo;
    }
    sconto->setFocus();
    sconto->selectAll();
    QTest::keyClicks(sconto, u"5"_s);
    QTest::keyClick(sconto, Qt::Key_Return);
    aspetta([&] { return banco.store().cronologia.size() == 2; }, "lo sconto");

    alle(QTime(14, 9));
    NuovaVoce voce;
    voce.preventivo_id = u"pre-2"_s;
    voce.descrizione = u"Tinteggiatura pareti interne"_s;
    voce.unita_misura = UnitaMisura::Mq;
    voce.quantita = 140;
    voce.costo_unitario_materiale = 3.2;
    voce.ore_manodopera_unitarie = 0.15;
    voce.ordine = 6;
    const auto nuova = test::attendi(aggiungiVoce(queryClient(), voce));
    alle(QTime(14, 11));
    DatiVoce modifica;
    modifica.descrizione = voce.descrizione;
    modifica.unita_misura = voce.unita_misura;
    modifica.quantita = 152.5;
    modifica.costo_unitario_materiale = 3.45;
    modifica.ore_manodopera_unitarie = voce.ore_manodopera_unitarie;
    test::attendi(aggiornaVoce(queryClient(), u"pre-2"_s, nuova.value(), modifica));
    e.area.verticalScrollBar()->setValue(0);
    test::salvaIstantanea(e.area, cartella.filePath(u"editor-ultima-modifica.png"_s));

    e.bottone(u"Cronologia"_s)->click();
    ModaleCronologia* dialogo = e.pagina->cronologia();
    aspetta([&] { return dialogo->modello()->rowCount() == 5; }, "la cronologia");
    test::salvaIstantanea(*dialogo, cartella.filePath(u"cronologia-pre-2.png"_s));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ui::applicaAspetto(app);
    const QDir cartella(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    test::BancoSchermate banco;
    banco.accedi(Ruolo::Titolare);

    {
        PreventiviPage pagina;
        pagina.resize(1136, 700);
        pagina.show();
        aspetta([&] { return pagina.tabella()->isVisible(); }, "l'elenco");
        QTest::keyClicks(pagina.ricerca()->campo(), u"colle"_s);
        pagina.filtroStato()->chipDi(u"inviato"_s)->click();
        test::salvaIstantanea(pagina, cartella.filePath(u"elenco-filtrato.png"_s));
        pagina.filtroStato()->chipDi(u"approvato"_s)->click();
        test::salvaIstantanea(pagina, cartella.filePath(u"elenco-nessun-risultato.png"_s));
        pagina.ricerca()->impostaTesto(QString());
        pagina.filtroStato()->impostaValore(QString());
    }
    {
        ContrattiPage pagina;
        pagina.resize(1136, 600);
        pagina.show();
        aspetta([&] { return pagina.tabella() && pagina.tabella()->isVisible(); }, "i contratti");
        QTest::keyClicks(pagina.ricerca()->campo(), u"magnolie"_s);
        test::salvaIstantanea(pagina, cartella.filePath(u"contratti-ricerca.png"_s));
        pagina.ricerca()->impostaTesto(QString());
    }
    {
        Editor e(u"pre-2"_s);
        e.bottone(u"Approvato"_s)->click();
        test::salvaIstantanea(e.area, cartella.filePath(u"editor-conferma-approvazione.png"_s));
        e.pagina->confermaApprovazione()->annulla()->click();

        e.scriviParametro(u"Sconto"_s, u"120"_s);
        test::salvaIstantanea(e.area, cartella.filePath(u"editor-parametro-rifiutato.png"_s));
    }
    // The history first: the next scene leaves pre-2 approved, and an approved quote stays so.
    cronologia(banco, cartella);
    {
        // Sent and approved in another window, with its own cache: this page still offers the
        // change (the history scene left the quote a draft).
        Editor e(u"pre-2"_s);
        QueryClient altrove(std::make_shared<TempoReale>(),
                            std::make_shared<ReteSempreDisponibile>());
        test::attendi(cambiaStatoPreventivo(altrove, u"pre-2"_s, StatoPreventivo::Inviato));
        test::attendi(cambiaStatoPreventivo(altrove, u"pre-2"_s, StatoPreventivo::Approvato));
        e.scriviParametro(u"Sconto"_s, u"8"_s);
        auto* avviso = e.pagina->findChild<AvvisoPagina*>();
        aspetta([avviso] { return !avviso->messaggio().isEmpty(); }, "il rifiuto");
        aspetta(
            [&e] {
                const auto* badge = e.pagina->findChild<ui::Badge*>(u"badgeStato"_s);
                return badge && badge->text() == u"Approvato"_s;
            },
            "il preventivo riletto");
        test::salvaIstantanea(e.area, cartella.filePath(u"editor-rifiuto-approvato.png"_s));
        avviso->pulsanteDettagli()->click();
        test::salvaIstantanea(e.area,
                              cartella.filePath(u"editor-rifiuto-approvato-dettagli.png"_s));
    }
    {
        Editor e(u"pre-3"_s);
        e.bottone(u"Elimina"_s)->click();
        e.area.ensureWidgetVisible(e.pagina->confermaEliminazione());
        test::salvaIstantanea(e.area, cartella.filePath(u"editor-conferma-eliminazione.png"_s));
    }
    return 0;
}
