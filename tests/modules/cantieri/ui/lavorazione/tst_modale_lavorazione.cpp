/*
 * Drives the work item dialog as a user would, typing in fields and clicking buttons, then checks
 * both the widgets and the requests that leave it. Each test builds a new Dialogo, which puts a
 * recording transport in front of the bench's own one, signs in and creates the dialog; apri then
 * loads the fixed item of lavorazione(). Requests are answered asynchronously, so what follows a
 * save, a delete or the loading of the personnel is waited for, while the enabling of the save
 * button is checked at once. Tests that need other data edit the bench's store before they call
 * apri.
 */
#include "../trasporto_spia.h"
#include "modules/cantieri/ui/lavorazione/modale_lavorazione.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/stati.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(orvek::StatoLavorazione)

namespace {

// A work item of can-1 as the board holds it: in charge dip-2, no subcontractor.
LavorazioneBoard lavorazione(StatoLavorazione stato = StatoLavorazione::InCorso)
{
    LavorazioneBoard l;
    l.id = u"lav-6"_s;
    l.cantiere_id = u"can-1"_s;
    l.fase = FaseLavorazione::Rustico;
    l.stato = stato;
    l.titolo = u"Copertura in coppi"_s;
    l.ordine = 2000;
    // The dialog shows this as 12.5, with a point; salvaOreConvertite checks that text before
    // typing over it.
    l.ore_stimate = 12.5;
    l.responsabile_id = u"dip-2"_s;
    // The id and the employee are two separate fields: a test that wants nobody in charge has to
    // reset both.
    Dipendente responsabile;
    responsabile.id = u"dip-2"_s;
    responsabile.nome = u"Luca"_s;
    responsabile.cognome = u"Bonetti"_s;
    l.responsabile = responsabile;
    // Set whatever the state, so that approvazioneSoloPerApprovate can tell whether the notes are
    // kept when their field is not shown.
    l.note_verifica = u"Conforme al progetto."_s;
    return l;
}

// The order of the members counts: spia keeps a reference to the transport owned by banco, so
// banco is built first and destroyed last, and modale goes before both.
struct Dialogo {
    test::BancoSchermate banco;
    std::shared_ptr<test::TrasportoSpia> spia;
    std::unique_ptr<ModaleLavorazione> modale;

    Dialogo() : spia(std::make_shared<test::TrasportoSpia>(banco.trasporto()))
    {
        // The spy has to be in place before the dialog is created, so that whatever the dialog
        // asks for is written down.
        impostaTrasporto(spia);
        banco.accedi(Ruolo::Titolare);
        modale = std::make_unique<ModaleLavorazione>(u"can-1"_s);
    }

    // Looks the field up by its exact label and returns the first match, or null when no field
    // carries it; a label changed in the dialog has to be changed in the tests too.
    ui::Input* input(const QString& etichetta) const
    {
        for (auto* campo : modale->findChildren<ui::Input*>()) {
            if (campo->etichetta() == etichetta)
                return campo;
        }
        return nullptr;
    }

    ui::Select* select(const QString& etichetta) const
    {
        for (auto* campo : modale->findChildren<ui::Select*>()) {
            if (campo->etichetta() == etichetta)
                return campo;
        }
        return nullptr;
    }

    // Found by object name rather than by label, so the wording of the button can change freely.
    ui::Button* salva() const { return modale->findChild<ui::Button*>(u"salvaLavorazione"_s); }

    // The personnel list has filled the selects.
    bool personaleArrivato() const
    {
        // A single entry does not count as an arrival: the wait ends when the select holds at
        // least two, and gives false if Qt's default timeout passes first.
        return QTest::qWaitFor(
            [this] { return select(u"Affidata a subappaltatore"_s)->campo()->count() > 1; });
    }
};

} // namespace

class TstModaleLavorazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the user types reaches the backend converted.
    void salvaOreConvertite_data()
    {
        // The first column is the text put in the hours field, the second the JSON value expected
        // in the request.
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QJsonValue>("inviato");
        QTest::newRow("invariato") << u"12.5"_s << QJsonValue(12.5);
        QTest::newRow("virgola") << u"12,5"_s << QJsonValue(12.5);
        // A thousands point together with a decimal comma is not read as 1234.5: the expected
        // value is zero, whereas a lone comma counts as the decimal sign.
        QTest::newRow("migliaia") << u"1.234,5"_s << QJsonValue(0);
        // An emptied field is sent as null, which is kept apart from the zero of the row above.
        QTest::newRow("svuotato") << QString() << QJsonValue(QJsonValue::Null);
    }

    void salvaOreConvertite()
    {
        QFETCH(QString, digitato);
        QFETCH(QJsonValue, inviato);
        Dialogo d;
        d.modale->apri(lavorazione());
        QCOMPARE(d.input(u"Ore stimate"_s)->testo(), u"12.5"_s);
        d.input(u"Ore stimate"_s)->impostaTesto(digitato);
        QTest::mouseClick(d.salva(), Qt::LeftButton);
        // The dialog hides itself once the save has been answered, so its closing is the sign that
        // the request has completed.
        QTRY_VERIFY(!d.modale->isVisible());
        const auto inviate = d.spia->di(u"AggiornaLavorazione"_s);
        QCOMPARE(inviate.size(), 1);
        const QJsonObject modifiche = inviate[0].value(u"modifiche").toObject();
        // A missing key would read as undefined, which differs from null: the emptied row passes
        // only if ore_stimate is really in the request.
        QCOMPARE(modifiche.value(u"ore_stimate"), inviato);
        QCOMPARE(modifiche.value(u"titolo").toString(), u"Copertura in coppi"_s);
        // The test does not wait for the personnel list, so the person in charge has to be sent
        // back even if his select has not been filled yet.
        QCOMPARE(modifiche.value(u"responsabile_id").toString(), u"dip-2"_s);
        // The whole form is sent, not just what changed; a field added to the request or taken out
        // of it changes this count.
        QCOMPARE(modifiche.size(), 11);
    }

    void titoloVuotoDisabilitaSalva()
    {
        Dialogo d;
        d.modale->apri(lavorazione());
        QVERIFY(d.salva()->isEnabled());
        // Spaces alone count as an empty title.
        d.input(u"Titolo"_s)->impostaTesto(u"   "_s);
        QVERIFY(!d.salva()->isEnabled());
        d.input(u"Titolo"_s)->impostaTesto(u"Colmo"_s);
        QVERIFY(d.salva()->isEnabled());
    }

    void subappaltatoreBloccatoDisabilitaSalva()
    {
        Dialogo d;
        // sub-1 without any document: every mandatory one is missing.
        d.banco.store().documenti.removeIf([](const QJsonObject& documento) {
            return documento.value(u"subappaltatore_id").toString() == u"sub-1";
        });
        // Qt reports a child as visible only when its ancestors are shown too, so without this the
        // checks on the blocking label below could not succeed.
        d.modale->show();
        LavorazioneBoard senzaResponsabile = lavorazione();
        // With nobody internal in charge, the subcontractor chosen below is the one possible cause
        // of the block.
        senzaResponsabile.responsabile_id.reset();
        senzaResponsabile.responsabile.reset();
        d.modale->apri(senzaResponsabile);
        QVERIFY(d.personaleArrivato());
        auto* sub = d.select(u"Affidata a subappaltatore"_s);
        const int indice = sub->campo()->findData(u"sub-1"_s);
        // findData gives -1 when the subcontractor is not listed, and index 0 is not accepted
        // either: he has to come after the first entry.
        QVERIFY(indice > 0);
        QVERIFY(sub->campo()->itemText(indice).endsWith(SEGNO_DOCUMENTI_NON_OK));
        auto* blocco = d.modale->findChild<QLabel*>(u"bloccoAssegnazione"_s);
        // Being listed with the warning mark blocks nothing yet; the choice does.
        QVERIFY(!blocco->isVisible());

        sub->campo()->setCurrentIndex(indice);
        QVERIFY(blocco->isVisible());
        QCOMPARE(blocco->text(), MESSAGGIO_ASSEGNAZIONE_BLOCCATA);
        QVERIFY(!d.salva()->isEnabled());
        QVERIFY(d.modale->bloccato().has_value());

        // An empty value stands for no subcontractor, and taking the choice back lifts the block
        // without reopening the dialog.
        sub->impostaValore(QString());
        QVERIFY(!blocco->isVisible());
        QVERIFY(d.salva()->isEnabled());
        VERIFICA_ACCESSIBILE(d.modale.get());
    }

    // No longer active: not offered to others, but kept on this item, judged and sent back.
    void responsabileNonAttivoMantenuto()
    {
        Dialogo d;
        // The two changes test different things: the flag would drop him from the people on offer,
        // the missing documents make him block the assignment.
        for (auto& dipendente : d.banco.store().dipendenti) {
            if (dipendente.value(u"id").toString() == u"dip-2")
                dipendente.insert(u"attivo"_s, false);
        }
        d.banco.store().documenti.removeIf([](const QJsonObject& documento) {
            return documento.value(u"dipendente_id").toString() == u"dip-2";
        });
        d.modale->show();
        d.modale->apri(lavorazione());
        QVERIFY(d.personaleArrivato());
        auto* responsabile = d.select(u"Responsabile interno"_s);
        // Read after the list has arrived, so filling the select has not replaced him with another
        // entry or with none.
        QCOMPARE(responsabile->valore(), u"dip-2"_s);
        // Without documents he blocks the assignment like an active employee would.
        QCOMPARE(d.modale->bloccato(), std::optional<QString>(u"Bonetti Luca"_s));
        QVERIFY(!d.salva()->isEnabled());
        // Both levels of the optional are filled: his id is part of the changes, neither left out
        // nor cleared.
        QCOMPARE(d.modale->modifiche().responsabile_id,
                 std::optional<std::optional<QString>>(u"dip-2"_s));
    }

    void eliminaChiedePrima()
    {
        Dialogo d;
        d.modale->show();
        d.modale->apri(lavorazione());
        auto* conferma = d.modale->findChild<ui::PannelloConferma*>();
        // The confirmation panel exists from the start and is merely hidden, so the same pointer
        // serves before and after the click.
        QVERIFY(!conferma->isVisible());
        QTest::mouseClick(d.modale->findChild<ui::Button*>(u"eliminaLavorazione"_s),
                          Qt::LeftButton);
        QVERIFY(conferma->isVisible());
        QVERIFY(d.modale->isVisible());
        QTest::mouseClick(conferma->pulsante(), Qt::LeftButton);
        // The filter below keeps the operations with Lavorazione in their name, which leaves out
        // the other readings made while the dialog loads.
        QTRY_VERIFY(!d.modale->isVisible());
        // Asking sent nothing: the one request is the confirmed delete.
        QCOMPARE(d.spia->operazioni().filter(u"Lavorazione"_s),
                 QStringList{u"EliminaLavorazione"_s});
        QCOMPARE(d.spia->di(u"EliminaLavorazione"_s)[0].value(u"id").toString(), u"lav-6"_s);
    }

    void salvataggioFallitoResta()
    {
        Dialogo d;
        // The spy still records the request, then answers after a few milliseconds with an errors
        // object, so the failure comes asynchronously like a real answer.
        d.spia->rifiuta << u"AggiornaLavorazione"_s;
        d.modale->show();
        d.modale->apri(lavorazione());
        d.input(u"Titolo"_s)->impostaTesto(u"Copertura ventilata"_s);
        QTest::mouseClick(d.salva(), Qt::LeftButton);
        // The error is looked up again at each attempt, because it has to turn up only after the
        // refusal.
        QTRY_VERIFY(d.modale->findChild<ui::ErroreRichiesta*>(u"erroreSalvaLavorazione"_s));
        QVERIFY(d.modale->isVisible());
        QCOMPARE(d.input(u"Titolo"_s)->testo(), u"Copertura ventilata"_s);
        // The button has left its loading state, so the same text can be sent again.
        QVERIFY(!d.salva()->inCaricamento());
    }

    void approvazioneSoloPerApprovate_data()
    {
        QTest::addColumn<StatoLavorazione>("stato");
        QTest::addColumn<bool>("approvata");
        QTest::newRow("in corso") << StatoLavorazione::InCorso << false;
        QTest::newRow("approvata") << StatoLavorazione::Approvato << true;
    }

    void approvazioneSoloPerApprovate()
    {
        QFETCH(StatoLavorazione, stato);
        QFETCH(bool, approvata);
        Dialogo d;
        d.modale->show();
        d.modale->apri(lavorazione(stato));
        // Visible badges are searched rather than one looked up by name, so a badge that is absent
        // and one that is hidden both count as not shown.
        bool badge = false;
        for (const auto* b : d.modale->findChildren<ui::Badge*>())
            badge = badge || (b->text() == u"Approvata dal Direttore Lavori" && b->isVisible());
        QCOMPARE(badge, approvata);
        // Same search for the field of the verification notes, which follows the approved state
        // just like the badge.
        bool esito = false;
        for (const auto* t : d.modale->findChildren<ui::Textarea*>())
            esito = esito || (t->etichetta() == u"Esito della verifica" && t->isVisible());
        QCOMPARE(esito, approvata);
        // The notes go back either way.
        QCOMPARE(d.modale->modifiche().note_verifica,
                 std::optional<std::optional<QString>>(u"Conforme al progetto."_s));
    }
};

ORVEK_TEST(TstModaleLavorazione)

#include "tst_modale_lavorazione.moc"
