/*
 * Drives the GiornaleLavori widget against a demo store and checks both what it shows and what it
 * sends. Each test builds a Giornale fixture, which puts a recording transport in front of the
 * test bench's own, signs in and shows the widget. Tests then act through real clicks and field
 * edits, and read the results from the cards, the form or the recorded requests. Reads and saves
 * finish asynchronously, so a test that needs the loaded list waits on caricato() or a QTRY macro
 * before looking at it.
 */
#include "../trasporto_spia.h"
#include "modules/cantieri/ui/giornale/giornale_lavori.h"
#include "shared/lib/formato.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/card.h"
#include "shared/ui/input_data.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace orvek;
using namespace orvek::cantieri;
using namespace Qt::StringLiterals;

namespace {

using Modifica = std::function<void(demo::StoreDemo&)>;

// Members are destroyed in reverse order, so the widget goes before the transport it talks through
// and the bench that transport wraps. Keep banco first, because the constructor builds spia from
// it.
struct Giornale {
    test::BancoSchermate banco;
    std::shared_ptr<test::TrasportoSpia> spia;
    std::unique_ptr<GiornaleLavori> giornale;

    // The order of steps matters: the spy is installed before sign-in and before the widget
    // exists, so the widget's first read is recorded too. The store is edited before the widget is
    // built, so that first read already sees the change. An empty modifica leaves the demo data as
    // it is.
    explicit Giornale(const QString& cantiere = u"can-1"_s, const Modifica& modifica = {},
                      Ruolo ruolo = Ruolo::Capocantiere)
        : spia(std::make_shared<test::TrasportoSpia>(banco.trasporto()))
    {
        impostaTrasporto(spia);
        banco.accedi(ruolo);
        if (modifica)
            modifica(banco.store());
        giornale = std::make_unique<GiornaleLavori>(cantiere);
        giornale->resize(960, 1400);
        giornale->show();
    }

    bool caricato() const
    {
        // Loading counts as over once no skeleton placeholder is left under the widget, whether
        // the read gave entries, none or an error. The result is false if the placeholder is still
        // there when qWaitFor's default timeout runs out, so callers wrap it in QVERIFY.
        return QTest::qWaitFor([this] { return !giornale->findChild<ui::Scheletro*>(); });
    }

    QStringList date() const
    {
        // Dates are taken from the card labels in the order voci() gives them, so comparing this
        // list checks sorting and date wording together.
        QStringList testi;
        for (auto* v : giornale->voci())
            testi << v->findChild<QLabel*>(u"dataVoceGiornale"_s)->text();
        return testi;
    }

    // Returns null when no card has the id; a test can use that to prove an entry is not shown.
    CardVoceGiornale* voce(const QString& id) const
    {
        for (auto* v : giornale->voci()) {
            if (v->idVoce() == id)
                return v;
        }
        return nullptr;
    }

    void scrivi(const QString& lavorazioni)
    {
        // Replaces the whole text of the inner editor, so leading and trailing spaces reach the
        // form as given.
        giornale->lavorazioni()->campo()->setPlainText(lavorazioni);
    }
};

// Only the id, site, date and description are filled. The other keys are present with a JSON null,
// which stands for a figure or note that was not given.
QJsonObject voceDemo(const QString& id, const QString& cantiere, const QString& data)
{
    return {{u"id"_s, id},
            {u"cantiere_id"_s, cantiere},
            {u"data"_s, data},
            {u"meteo"_s, QJsonValue()},
            {u"ore_lavorate"_s, QJsonValue()},
            {u"personale_presente"_s, QJsonValue()},
            {u"descrizione"_s, u"Lavori"_s},
            {u"ritardi"_s, QJsonValue()},
            {u"imprevisti"_s, QJsonValue()}};
}

} // namespace

class TstGiornale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vociPiuRecentiPrima()
    {
        Giornale g;
        QVERIFY(g.caricato());
        QCOMPARE(g.date(),
                 (QStringList{u"14 giugno 2026"_s, u"13 giugno 2026"_s, u"10 giugno 2026"_s}));
        CardVoceGiornale* prima = g.voce(u"gio-1"_s);
        QVERIFY(prima);
        // Figures come in a fixed order: weather, people, hours. The people count is a bare
        // number, while hours carry their unit.
        QCOMPARE(prima->figure(), (QStringList{u"Sereno"_s, u"4"_s, u"32 h"_s}));
        // Delays open with their word, bordered in the site colour; the unforeseen in red.
        auto* ritardi = g.voce(u"gio-3"_s)->findChild<ParagrafoBordato*>();
        QVERIFY(ritardi);
        QCOMPARE(ritardi->etichetta()->accessibleName(),
                 u"Ritardi: Persa mezza giornata per pioggia intensa."_s);
        QCOMPARE(ritardi->colore(), ui::CANTIERE_500);
        auto* imprevisti = g.voce(u"gio-2"_s)->findChild<ParagrafoBordato*>();
        QVERIFY(imprevisti);
        QVERIFY(imprevisti->etichetta()->accessibleName().startsWith(u"Imprevisti: Consegna"_s));
        QCOMPARE(imprevisti->colore(), ui::SCADUTO);
        // An entry with neither delays nor unforeseen events gets no bordered paragraph at all,
        // not an empty one.
        QVERIFY(!g.voce(u"gio-1"_s)->findChild<ParagrafoBordato*>());
        VERIFICA_ACCESSIBILE(g.giornale.get());
    }

    void vocePrivaDiFigure()
    {
        // The added entry has null weather, people and hours, so the card must drop both the
        // figures and their icons.
        Giornale g(u"can-1"_s, [](demo::StoreDemo& s) {
            s.giornale.append(voceDemo(u"gio-nuda"_s, u"can-1"_s, u"2026-06-15"_s));
        });
        QVERIFY(g.caricato());
        CardVoceGiornale* nuda = g.voce(u"gio-nuda"_s);
        QVERIFY(nuda);
        QVERIFY(nuda->figure().isEmpty());
        QVERIFY(nuda->findChildren<ui::VistaSimbolo*>().isEmpty());
    }

    void trentaVociAlPiu()
    {
        // One entry for each day of May makes 31, one over the page size. The entry left out must
        // be the oldest, gio-x1 of 1 May, and 31 May comes first.
        Giornale g(u"can-3"_s, [](demo::StoreDemo& s) {
            for (int i = 1; i <= 31; ++i)
                s.giornale.append(voceDemo(u"gio-x%1"_s.arg(i), u"can-3"_s,
                                           QDate(2026, 5, i).toString(Qt::ISODate)));
        });
        QVERIFY(g.caricato());
        QCOMPARE(g.giornale->voci().size(), 30);
        QVERIFY(!g.voce(u"gio-x1"_s));
        QCOMPARE(g.date().first(), u"31 maggio 2026"_s);
    }

    // Older entries on request, a page at a time: the entries shown stay while the next page
    // is read, and the button goes once a page comes back short.
    void registrazioniPrecedenti_data()
    {
        QTest::addColumn<int>("totale");
        QTest::addColumn<int>("clic");
        QTest::newRow("una pagina corta") << 12 << 0;
        // A page of exactly 30 cannot tell whether more follow, so the button stays for one click;
        // the next page comes back empty and the button goes. With 61 entries the pages hold 30,
        // 30 and 1, hence two clicks.
        QTest::newRow("una pagina piena") << 30 << 1;
        QTest::newRow("una in più") << 31 << 1;
        QTest::newRow("tre pagine") << 61 << 2;
    }

    void registrazioniPrecedenti()
    {
        QFETCH(int, totale);
        QFETCH(int, clic);
        Giornale g(u"can-3"_s, [totale](demo::StoreDemo& s) {
            // The site's own demo entries are removed first, so the journal holds exactly totale
            // entries and the page arithmetic below is exact.
            s.giornale.removeIf([](const QJsonObject& v) {
                return v.value(u"cantiere_id").toString() == u"can-3";
            });
            // Entry i falls i days after 1 January 2026, so dates never repeat and index 0 is the
            // oldest, the one expected last in the list.
            const QDate primo(2026, 1, 1);
            for (int i = 0; i < totale; ++i)
                s.giornale.append(voceDemo(u"gio-x%1"_s.arg(i), u"can-3"_s,
                                           primo.addDays(i).toString(Qt::ISODate)));
        });
        QVERIFY(g.caricato());
        QTRY_COMPARE(g.giornale->voci().size(), std::min(totale, 30));
        ui::Button* precedenti = g.giornale->precedenti();
        QCOMPARE(precedenti->text(), u"Mostra registrazioni precedenti"_s);
        for (int i = 1; i <= clic; ++i) {
            QVERIFY(precedenti->isVisible());
            const int prima = static_cast<int>(g.giornale->voci().size());
            // The card's address is kept to prove later that loading a page adds cards without
            // rebuilding those already there.
            const CardVoceGiornale* recente = g.giornale->voci().first();
            QTest::mouseClick(precedenti, Qt::LeftButton);
            // Still shown while the longer journal is read.
            QCOMPARE(g.giornale->voci().size(), prima);
            QVERIFY(!g.giornale->findChild<ui::Scheletro*>());
            // The wait is on the page count because the number of cards may not change: with 30
            // entries the second page is empty and there are still 30 cards.
            QTRY_COMPARE(g.giornale->pagine(), i + 1);
            QCOMPARE(g.giornale->voci().size(), std::min(totale, 30 * (i + 1)));
            // The cards already shown are the same cards.
            QCOMPARE(g.giornale->voci().first(), recente);
        }
        QVERIFY(!precedenti->isVisible());
        QCOMPARE(g.giornale->voci().size(), totale);
        QCOMPARE(g.date().last(), dataEstesa(u"2026-01-01"_s));
        // Each page asked by its offset, up to the last one.
        QList<int> offset;
        // Offsets are checked as a set, not as an exact list, so a repeated read of a page is
        // accepted. With two clicks, 0, 30 and 60 must all appear and nothing else may.
        for (const QJsonObject& v : g.spia->di(u"GiornaleCantiere"_s)) {
            QVERIFY(v.contains(u"offset"));
            offset << v.value(u"offset").toInt();
        }
        for (int pagina = 0; pagina <= clic; ++pagina)
            QVERIFY(offset.contains(pagina * 30));
        QVERIFY(std::all_of(offset.cbegin(), offset.cend(),
                            [clic](int o) { return o % 30 == 0 && o <= clic * 30; }));
    }

    void giornaleVuoto()
    {
        // The whole journal is cleared, for all sites, so the read succeeds with no entries and
        // the empty message shows in place of cards.
        Giornale g(u"can-3"_s, [](demo::StoreDemo& s) { s.giornale.clear(); });
        QVERIFY(g.caricato());
        ui::NessunDato* vuoto = nullptr;
        VERIFICA_UNICO(vuoto, *g.giornale);
        const QStringList testi = [&] {
            QStringList t;
            for (auto* l : vuoto->findChildren<QLabel*>())
                t << l->text();
            return t;
        }();
        QVERIFY(testi.contains(u"Giornale vuoto"_s));
        QVERIFY(testi.contains(u"Registra la prima giornata di lavoro per questo cantiere."_s));
    }

    void letturaFallita()
    {
        Giornale g;
        // The first journal must finish loading before refusals are switched on, otherwise its own
        // read could be the one refused.
        QVERIFY(g.caricato());
        // A journal not read yet, whose read the backend refuses.
        g.spia->rifiuta << u"GiornaleCantiere"_s;
        // The new widget replaces the fixture's, so the helpers now look at it. It asks for a
        // different site from the one already read.
        g.giornale = std::make_unique<GiornaleLavori>(u"can-4"_s);
        g.giornale->show();
        // The error gets up to 30 seconds to appear, well over the default QTRY timeout of five.
        QTRY_VERIFY_WITH_TIMEOUT(g.giornale->findChild<ui::ErroreRichiesta*>(), 30000);
        QVERIFY(g.giornale->voci().isEmpty());
        QVERIFY(!g.giornale->findChild<ui::Scheletro*>());
    }

    void moduloAllaPrimaApertura()
    {
        Giornale g;
        QVERIFY(g.caricato());
        QVERIFY(!g.giornale->modulo()->isVisible());
        // The button that opens the form and the form itself are never visible together: opening
        // one hides the other.
        QVERIFY(g.giornale->registra()->isVisible());
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        QVERIFY(g.giornale->modulo()->isVisible());
        QVERIFY(!g.giornale->registra()->isVisible());
        // On first opening the form is already filled with a date and a weather value, so only the
        // work description is needed before saving.
        QCOMPARE(g.giornale->data()->iso(), u"2026-06-15"_s);
        QCOMPARE(g.giornale->meteo()->valore(), u"Sereno"_s);
        QCOMPARE(g.giornale->meteo()->campo()->count(), 6);
        VERIFICA_ACCESSIBILE(g.giornale.get());
    }

    void salvaSoloConLavorazioni_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("abilitato");
        QTest::newRow("vuoto") << QString() << false;
        // Whitespace alone, line breaks included, counts as no description and keeps the save
        // button disabled.
        QTest::newRow("spazi") << u"   \n "_s << false;
        QTest::newRow("testo") << u" Getto "_s << true;
    }

    void salvaSoloConLavorazioni()
    {
        QFETCH(QString, testo);
        QFETCH(bool, abilitato);
        Giornale g;
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        g.scrivi(testo);
        QCOMPARE(g.giornale->salva()->isEnabled(), abilitato);
    }

    void conversioni_data()
    {
        QTest::addColumn<QString>("ore");
        QTest::addColumn<QString>("persone");
        QTest::addColumn<QJsonValue>("oreAttese");
        QTest::addColumn<QJsonValue>("personeAttese");
        QTest::newRow("virgola") << u"7,5"_s << u"3"_s << QJsonValue(7.5) << QJsonValue(3);
        // Empty fields are expected as JSON null, not as zero. Unreadable hours also become null
        // and the entry is still sent, unlike unreadable people, which block the save.
        QTest::newRow("vuoti") << QString() << QString() << QJsonValue() << QJsonValue();
        QTest::newRow("ore illeggibili") << u"molte"_s << QString() << QJsonValue() << QJsonValue();
        // Only one comma can act as the decimal mark, so "1,2,3" is not a number and gives null.
        // The spaces around " 4 " are ignored.
        QTest::newRow("solo la prima virgola")
            << u"1,2,3"_s << u" 4 "_s << QJsonValue() << QJsonValue(4);
    }

    void conversioni()
    {
        QFETCH(QString, ore);
        QFETCH(QString, persone);
        QFETCH(QJsonValue, oreAttese);
        QFETCH(QJsonValue, personeAttese);
        Giornale g;
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        g.giornale->ore()->impostaTesto(ore);
        g.giornale->persone()->impostaTesto(persone);
        g.scrivi(u"Getto del solaio"_s);
        QTest::mouseClick(g.giornale->salva(), Qt::LeftButton);
        // Waiting for the request to be recorded makes the call to first() below valid.
        QTRY_COMPARE(g.spia->di(u"CreaVoceGiornale"_s).size(), 1);
        const QJsonObject voce =
            g.spia->di(u"CreaVoceGiornale"_s).first().value(u"voce").toObject();
        // A missing key would read as undefined, which differs from null, so the null rows also
        // prove that the form sends the key.
        QCOMPARE(voce.value(u"ore_lavorate"), oreAttese);
        QCOMPARE(voce.value(u"personale_presente"), personeAttese);
    }

    // People that are no whole number are refused under their field, never sent as none.
    void personeNonIntereRifiutate_data()
    {
        QTest::addColumn<QString>("persone");
        QTest::newRow("decimali") << u"2,5"_s;
        QTest::newRow("parola") << u"due"_s;
        QTest::newRow("punto") << u"3.5"_s;
    }
    void personeNonIntereRifiutate()
    {
        QFETCH(QString, persone);
        Giornale g;
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        g.giornale->persone()->impostaTesto(persone);
        g.scrivi(u"Getto del solaio"_s);
        QTest::mouseClick(g.giornale->salva(), Qt::LeftButton);
        QCOMPARE(g.giornale->persone()->errore(), MESSAGGIO_PERSONE_NON_VALIDE);
        // The refusal moves focus back to the offending field. Asking the window for its focus
        // widget works even when the test window is not the active one.
        QCOMPARE(g.giornale->window()->focusWidget(), g.giornale->persone()->campo());
        QVERIFY(g.spia->di(u"CreaVoceGiornale"_s).isEmpty());
        // Selecting everything first makes the typed 3 replace the bad text instead of being added
        // to it. Typing also has to clear the error, and the next save then goes through.
        g.giornale->persone()->campo()->selectAll();
        QTest::keyClicks(g.giornale->persone()->campo(), u"3"_s);
        QCOMPARE(g.giornale->persone()->errore(), QString());
        QTest::mouseClick(g.giornale->salva(), Qt::LeftButton);
        QTRY_COMPARE(g.spia->di(u"CreaVoceGiornale"_s).size(), 1);
        QCOMPARE(g.spia->di(u"CreaVoceGiornale"_s)
                     .first()
                     .value(u"voce")
                     .toObject()
                     .value(u"personale_presente"),
                 QJsonValue(3));
    }

    void salvataggio()
    {
        Giornale g;
        QVERIFY(g.caricato());
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        g.giornale->meteo()->impostaValore(u"Neve"_s);
        g.giornale->ore()->impostaTesto(u"7,5"_s);
        g.scrivi(u"  Getto del solaio  "_s);
        g.giornale->ritardi()->impostaTesto(u"   "_s);
        g.giornale->imprevisti()->impostaTesto(u" Gru ferma "_s);
        QTest::mouseClick(g.giornale->salva(), Qt::LeftButton);

        // The form closes only after a successful save, so its hiding marks the end of the
        // request.
        QTRY_VERIFY(!g.giornale->modulo()->isVisible());
        const QJsonObject voce =
            g.spia->di(u"CreaVoceGiornale"_s).first().value(u"voce").toObject();
        QCOMPARE(voce.value(u"cantiere_id").toString(), u"can-1"_s);
        QCOMPARE(voce.value(u"data").toString(), u"2026-06-15"_s);
        QCOMPARE(voce.value(u"meteo").toString(), u"Neve"_s);
        // Surrounding spaces are trimmed before sending. Delays made only of spaces become null,
        // with the key still present, since isNull() is false for a missing one.
        QCOMPARE(voce.value(u"descrizione").toString(), u"Getto del solaio"_s);
        QVERIFY(voce.value(u"ritardi").isNull());
        QCOMPARE(voce.value(u"imprevisti").toString(), u"Gru ferma"_s);

        // The new day is on top, hours with a decimal comma and no people figure.
        QTRY_COMPARE(g.date().value(0), u"15 giugno 2026"_s);
        QCOMPARE(g.giornale->voci().size(), 4);
        CardVoceGiornale* nuova = nullptr;
        // The test does not know the id given to the new entry, so it finds the card by its date.
        for (auto* v : g.giornale->voci()) {
            if (v->findChild<QLabel*>(u"dataVoceGiornale"_s)->text() == u"15 giugno 2026"_s)
                nuova = v;
        }
        QVERIFY(nuova);
        QCOMPARE(nuova->figure(), (QStringList{u"Neve"_s, u"7,5 h"_s}));

        // Date and weather stay for the next entry; the texts are gone.
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        QCOMPARE(g.giornale->data()->iso(), u"2026-06-15"_s);
        QCOMPARE(g.giornale->meteo()->valore(), u"Neve"_s);
        QVERIFY(g.giornale->ore()->testo().isEmpty());
        QVERIFY(g.giornale->persone()->testo().isEmpty());
        QVERIFY(g.giornale->lavorazioni()->testo().isEmpty());
        QVERIFY(g.giornale->imprevisti()->testo().isEmpty());
        QVERIFY(!g.giornale->salva()->isEnabled());
    }

    void annullaTieneIValori()
    {
        Giornale g;
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        g.giornale->ore()->impostaTesto(u"6"_s);
        g.scrivi(u"Scavo"_s);
        // Cancelling only hides the form: reopening shows the same values, and nothing is sent. A
        // successful save, by contrast, empties the texts.
        QTest::mouseClick(g.giornale->annulla(), Qt::LeftButton);
        QVERIFY(!g.giornale->modulo()->isVisible());
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        QCOMPARE(g.giornale->ore()->testo(), u"6"_s);
        QCOMPARE(g.giornale->lavorazioni()->testo(), u"Scavo"_s);
        QVERIFY(g.spia->di(u"CreaVoceGiornale"_s).isEmpty());
    }

    void secondaVoceDelGiornoRifiutata()
    {
        Giornale g;
        QVERIFY(g.caricato());
        QTest::mouseClick(g.giornale->registra(), Qt::LeftButton);
        // The 14th already has an entry for this site, so the backend refuses a second one for the
        // same day.
        g.giornale->data()->impostaIso(u"2026-06-14"_s);
        g.giornale->ore()->impostaTesto(u"8"_s);
        g.scrivi(u"Ancora murature"_s);
        QTest::mouseClick(g.giornale->salva(), Qt::LeftButton);
        ui::ErroreRichiesta* errore = nullptr;
        // The assignment runs on every poll, so errore points at the found widget once the wait
        // succeeds. The search starts from the form, because the error must appear there and not
        // in place of the list.
        QTRY_VERIFY((errore = g.giornale->modulo()->findChild<ui::ErroreRichiesta*>()));
        QCOMPARE(errore->testo(), u"Esiste già una registrazione del giornale per questa data."_s);
        QVERIFY(g.giornale->modulo()->isVisible());
        // After a refusal the form stays open with what was typed and the save button stops
        // showing progress, so the user can correct the date and try again.
        QCOMPARE(g.giornale->ore()->testo(), u"8"_s);
        QCOMPARE(g.giornale->lavorazioni()->testo(), u"Ancora murature"_s);
        QVERIFY(!g.giornale->salva()->inCaricamento());
        QCOMPARE(g.giornale->voci().size(), 3);
        VERIFICA_ACCESSIBILE(g.giornale.get());
    }

    void giornaliSeparatiPerCantiere()
    {
        Giornale g(u"can-2"_s);
        QVERIFY(g.caricato());
        QCOMPARE(g.date(), (QStringList{u"14 giugno 2026"_s, u"12 giugno 2026"_s}));
        // The site is checked in the request as well as on screen, so the filtering is known to be
        // asked of the backend.
        QCOMPARE(g.spia->di(u"GiornaleCantiere"_s).first().value(u"cantiereId").toString(),
                 u"can-2"_s);
    }
};

ORVEK_TEST(TstGiornale)

#include "tst_giornale.moc"
