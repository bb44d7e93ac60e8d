/*
 * Drives the dialog that turns an approved quote into a contract and the page that lists the
 * contracts, with simulated clicks and keys against a demonstration backend. Banco signs in,
 * prepares two quotes and puts TrasportoRegistrato in front of the transport, so a test can read
 * which requests left, in which order and with which variables, or have one refused. Modale and
 * Pagina own a Banco each and add short ways to the widgets. Answers arrive through the event
 * loop, so results are awaited with QTRY macros; what is checked without waiting must hold at
 * once.
 */
#include "modules/cantieri/data/letture.h"
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/conversioni.h"
#include "modules/preventivi/ui/comune/avviso_pagina.h"
#include "modules/preventivi/ui/comune/ricerca_elenchi.h"
#include "modules/preventivi/ui/contratti/contratti_page.h"
#include "modules/preventivi/ui/contratti/modale_conversione_contratto.h"
#include "modules/preventivi/ui/contratti/tabella_contratti.h"
#include "shared/lib/errore.h"
#include "shared/lib/formato.h"
#include "shared/navigazione/router.h"
#include "shared/nhost/trasporto.h"
#include "shared/pdf/strumenti_pdf.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/input_data.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "shell/casa_di_prova.h"
#include "shell/dialoghi.h"
#include "shell/scrittura_file.h"
#include "support/accessibilita_prova.h"
#include "support/attesa.h"
#include "support/banco_schermate.h"
#include "support/esportazione_prova.h"
#include "support/passo_fisso.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <map>
#include <memory>
#include <stdexcept>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

// Every operation on its way to the demonstration backend, with its variables; an operation
// can be refused a given number of times, as the backend would refuse it.
class TrasportoRegistrato final : public Trasporto {
public:
    explicit TrasportoRegistrato(std::shared_ptr<Trasporto> vero) : m_vero(std::move(vero)) {}

    // The parameters are taken by value, so the coroutine frame owns them while it is suspended.
    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        // Recorded before the refusal is looked up, so a refused request counts as sent too. A
        // request without variables is stored with an empty object.
        m_inviate.append({operazione, variabili.value_or(QJsonObject())});
        if (auto rifiuto = m_rifiuti.find(operazione);
            rifiuto != m_rifiuti.end() && rifiuto->second.volte > 0) {
            // One refusal is used up per request: with volte at 1 the first one gets the error and
            // the second reaches the backend. The answer has the errors array of a GraphQL reply,
            // and m_vero never sees the refused request.
            --rifiuto->second.volte;
            co_return QJsonObject{
                {u"errors"_s, QJsonArray{QJsonObject{{u"message"_s, rifiuto->second.messaggio}}}}};
        }
        auto risposta = m_vero->invia(operazione, documento, variabili);
        co_return co_await risposta;
    }

    // A second call for the same operation replaces the message and the count, it does not add to
    // them.
    void rifiuta(const QString& operazione, const QString& messaggio, int volte = 1)
    {
        m_rifiuti[operazione] = {messaggio, volte};
    }
    // Forgets only what was sent; refusals still pending stay in force.
    void azzera() { m_inviate.clear(); }
    QStringList operazioni() const
    {
        QStringList nomi;
        for (const auto& [nome, variabili] : m_inviate)
            nomi << nome;
        return nomi;
    }
    // The variables in the order the requests were sent, one entry per request, hence empty when
    // the operation never left.
    QList<QJsonObject> variabiliDi(const QString& operazione) const
    {
        QList<QJsonObject> trovate;
        for (const auto& [nome, variabili] : m_inviate)
            if (nome == operazione)
                trovate << variabili;
        return trovate;
    }

private:
    struct Rifiuto {
        QString messaggio;
        int volte = 0;
    };
    std::shared_ptr<Trasporto> m_vero;
    QList<std::pair<QString, QJsonObject>> m_inviate;
    std::map<QString, Rifiuto> m_rifiuti;
};

// Gives the record itself, so a test can change the dataset in place; adding records to the list
// can invalidate the reference. A missing id throws, where a silent default would leave the test
// checking nothing.
QJsonObject& perId(QList<QJsonObject>& lista, const QString& id)
{
    for (auto& record : lista)
        if (record.value(u"id").toString() == id)
            return record;
    throw std::logic_error("record assente dal dataset");
}

// Copies of the contracts tied to one quote. Tests check the size to prove that no second contract
// was stored.
QList<QJsonObject> contrattiDi(const demo::StoreDemo& store, const QString& preventivoId)
{
    QList<QJsonObject> trovati;
    for (const auto& c : store.contratti)
        if (c.value(u"preventivo_id").toString() == preventivoId)
            trovati << c;
    return trovati;
}

// Kit fields without their own meta-object are found by name and then by type.
template <typename T> T* campo(const QWidget& radice, const QString& nome)
{
    for (auto* w : radice.findChildren<QWidget*>(nome))
        if (auto* t = dynamic_cast<T*>(w))
            return t;
    // Absence is an answer, not a failure: Modale::errore passes this null on, and tests read it
    // as no error shown.
    return nullptr;
}

template <typename T> QList<T*> trova(const QWidget& radice)
{
    QList<T*> trovati;
    for (auto* w : radice.findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w))
            trovati << t;
    return trovati;
}

// Goes through the keyboard so the field reacts as it does to a user. The Backspace empties it
// first; without that step an empty testo would send no key at all and leave the old text.
void scrivi(QLineEdit* campo, const QString& testo)
{
    campo->setFocus();
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, testo);
}

// The demonstration backend of day one, with pre-2 (site can-1) and pre-3 (no site, no
// payment terms) approved and without a contract, and every request recorded.
struct Banco {
    test::BancoSchermate schermate;
    std::shared_ptr<TrasportoRegistrato> registro;

    // Order matters: the recorder wraps the transport in force after sign-in, and that one has to
    // be fetched before the recorder takes its place, or it would pass requests to itself. The two
    // quotes are approved directly in the store, so no request is recorded for that.
    Banco()
    {
        schermate.accedi(Ruolo::Titolare);
        for (const auto& id : {u"pre-2"_s, u"pre-3"_s})
            perId(schermate.store().preventivi, id)[u"stato"_s] = u"approvato"_s;
        registro = std::make_shared<TrasportoRegistrato>(orvek::trasporto());
        impostaTrasporto(registro);
    }
    // Runs before the members are destroyed, so the recorder leaves its place while schermate
    // still exists.
    ~Banco() { impostaTrasporto(nullptr); }

    // Reads the quote as the screens do and then empties the record, so the reading is not counted
    // among the requests under test. It also drops whatever a test sent before: checks on earlier
    // requests have to come first.
    PreventivoDettaglio preventivo(const QString& id)
    {
        const auto letto = test::attendi(dettaglioPreventivo(id));
        if (!letto)
            throw std::logic_error("preventivo assente");
        registro->azzera();
        return *letto;
    }
};

// The dialog opened on a quote with the proposal of the examples.
struct Modale {
    // The order of the members counts: the dialog goes away before the backend it talks to, and
    // the spy, which needs the dialog's address, is built last.
    Banco banco;
    ModaleConversioneContratto modale;
    QSignalSpy creati{&modale, &ModaleConversioneContratto::contrattoCreato};

    // Opens the dialog with the record already empty, so operazioni() starts with what the dialog
    // sends.
    explicit Modale(const QString& id = u"pre-2"_s, double proposta = 1183.46)
    {
        modale.apri(banco.preventivo(id), proposta);
    }

    ui::Input* input(const QString& nome) const { return campo<ui::Input>(modale, nome); }
    ui::Textarea* area(const QString& nome) const { return campo<ui::Textarea>(modale, nome); }
    ui::InputData* data(const QString& nome) const
    {
        return modale.findChild<ui::InputData*>(nome);
    }
    ui::Button* genera() const { return modale.findChild<ui::Button*>(u"generaContratto"_s); }
    ui::ErroreRichiesta* errore() const
    {
        return campo<ui::ErroreRichiesta>(modale, u"erroreContratto"_s);
    }
    // No error and an error with empty text look the same here; use errore() to tell them apart.
    QString erroreMostrato() const { return errore() ? errore()->testo() : QString(); }
    QString suggerimentoImporto() const { return input(u"importoContratto"_s)->suggerimento(); }
    // The label's text is parsed as HTML to drop the markup. toRawText keeps the non-breaking
    // space before the euro sign, which toPlainText would turn into an ordinary one.
    QString proposta() const
    {
        const auto* riga = modale.findChild<QLabel*>(u"imponibileProposto"_s);
        QTextDocument documento;
        documento.setHtml(riga->text());
        return documento.toRawText();
    }
    // Returns as soon as the click is handled; reading the numbers and storing the contract go on
    // in the event loop, so callers have to wait for the outcome.
    void premiGenera() const { QTest::mouseClick(genera(), Qt::LeftButton); }
};

} // namespace

class TstModaleConversione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The look is applied once for the whole class, before any widget of these tests is built.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void valoriIniziali_data()
    {
        QTest::addColumn<QString>("preventivo");
        QTest::addColumn<QString>("pagamento");
        QTest::newRow("condizioni del preventivo")
            << u"pre-2"_s << u"Rimessa diretta a 30 giorni data fattura."_s;
        // pre-3 has no payment terms of its own, so the dialog proposes the default ones.
        QTest::newRow("condizioni predefinite")
            << u"pre-3"_s << u"30% alla firma, 40% a SAL intermedio, 30% a collaudo."_s;
    }

    void valoriIniziali()
    {
        QFETCH(QString, preventivo);
        QFETCH(QString, pagamento);
        Modale m(preventivo);
        QVERIFY(m.modale.isVisible());
        QCOMPARE(m.modale.windowTitle(), u"Conferma contratto"_s);
        QLabel* descrizione = nullptr;
        VERIFICA_UNICO(descrizione, m.modale, u"descrizioneModal"_s);
        QCOMPARE(descrizione->text(),
                 u"Verifica e, se serve, rinegozia il prezzo a corpo prima di congelarlo."_s);
        QCOMPARE(m.proposta(),
                 u"Imponibile dal preventivo: 1.183,46\u00a0€ (IVA e oneri finanziari esclusi)."_s);
        // The field writes the amount plainly, 1183,46, while the line above groups the thousands
        // and adds the currency.
        QCOMPARE(m.input(u"importoContratto"_s)->testo(), u"1183,46"_s);
        QCOMPARE(m.suggerimentoImporto(), u"Coincide con il preventivo"_s);
        QCOMPARE(m.input(u"oneriContratto"_s)->testo(), u"0"_s);
        QCOMPARE(m.input(u"oneriContratto"_s)->suggerimento(),
                 u"Obbligatori in contratto (art. 26 D.Lgs. 81/2008)"_s);
        QCOMPARE(m.input(u"durataContratto"_s)->testo(), u"90"_s);
        // The date the dialog starts from, shown in Italian form and held in ISO form; it is also
        // the day creazione finds as the signature date.
        QCOMPARE(m.data(u"inizioContratto"_s)->testo(), u"15/06/2026"_s);
        QCOMPARE(m.data(u"inizioContratto"_s)->iso(), u"2026-06-15"_s);
        QCOMPARE(m.data(u"fineContratto"_s)->testo(), QString());
        QCOMPARE(m.area(u"pagamentoContratto"_s)->testo(), pagamento);
        QCOMPARE(m.area(u"clausoleContratto"_s)->testo(), QString());
        QCOMPARE(m.area(u"clausoleContratto"_s)->suggerimento(),
                 u"Se vuoto, il PDF usa un testo base su varianti, sicurezza e garanzie."_s);
        QCOMPARE(m.area(u"noteContratto"_s)->testo(), QString());
        QVERIFY(!m.errore());
        const auto* annulla = m.modale.findChild<ui::Button*>(u"annullaContratto"_s);
        QCOMPARE(annulla->variante(), ui::VarianteButton::Fantasma);
        QCOMPARE(m.genera()->variante(), ui::VarianteButton::Primario);
        QCOMPARE(m.genera()->text(), u"Genera contratto"_s);
        VERIFICA_ACCESSIBILE(&m.modale);
    }

    // Each opening starts again from the defaults, without the error of the last attempt.
    void riaperturaRiparteDaiValoriIniziali()
    {
        Modale m;
        // An amount of 0 makes the attempt fail, which leaves an error on show for the reopening
        // to clear.
        scrivi(m.input(u"importoContratto"_s)->campo(), u"0"_s);
        scrivi(m.input(u"durataContratto"_s)->campo(), u"12"_s);
        m.area(u"noteContratto"_s)->impostaTesto(u"Da rivedere"_s);
        m.premiGenera();
        QTRY_VERIFY(m.errore());
        QTest::mouseClick(m.modale.findChild<ui::Button*>(u"annullaContratto"_s), Qt::LeftButton);
        QVERIFY(!m.modale.isVisible());

        // The same dialog object is opened again, so whatever it does not reset would still be
        // there.
        m.modale.apri(m.banco.preventivo(u"pre-2"_s), 1183.46);
        QVERIFY(m.modale.isVisible());
        QVERIFY(!m.errore());
        QCOMPARE(m.input(u"importoContratto"_s)->testo(), u"1183,46"_s);
        QCOMPARE(m.input(u"durataContratto"_s)->testo(), u"90"_s);
        QCOMPARE(m.area(u"noteContratto"_s)->testo(), QString());
    }

    // The hint compares the typed amount with the 1183,46 proposed: 1200 - 1183,46 = 16,54 with
    // its sign. Text that is empty or not a number counts as 0, hence the whole proposal with a
    // minus.
    void differenza_data()
    {
        QTest::addColumn<QString>("importo");
        QTest::addColumn<QString>("suggerimento");
        const QString differenza = u"Differenza rispetto al preventivo: "_s;
        QTest::newRow("uguale") << u"1183,46"_s << u"Coincide con il preventivo"_s;
        QTest::newRow("più alto") << u"1200"_s << differenza + u"+16,54\u00a0€"_s;
        // The gap is 0,005: less than a cent, so the hint still says the amounts agree.
        QTest::newRow("sotto il centesimo") << u"1183,465"_s << u"Coincide con il preventivo"_s;
        QTest::newRow("più basso") << u"1100,5"_s << differenza + u"-82,96\u00a0€"_s;
        // From a whole cent on it is a difference, although subtracting two such doubles need not
        // give exactly 0.01; a comparison with the cent has to allow for that.
        QTest::newRow("un centesimo in più") << u"1183,47"_s << differenza + u"+0,01\u00a0€"_s;
        QTest::newRow("vuoto") << QString() << differenza + u"-1.183,46\u00a0€"_s;
        QTest::newRow("non un numero") << u"mille"_s << differenza + u"-1.183,46\u00a0€"_s;
    }

    void differenza()
    {
        QFETCH(QString, importo);
        QFETCH(QString, suggerimento);
        Modale m;
        scrivi(m.input(u"importoContratto"_s)->campo(), importo);
        // Checked without waiting, so the hint must be up to date when the last key returns.
        QCOMPARE(m.suggerimentoImporto(), suggerimento);
    }

    // The hint follows every keystroke, not only the finished amount.
    void differenzaAOgniTasto()
    {
        Modale m;
        QLineEdit* campo = m.input(u"importoContratto"_s)->campo();
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_1);
        // After the first key the amount is 1 (1 - 1183,46 = -1182,46), after the second 12.
        QCOMPARE(m.suggerimentoImporto(), u"Differenza rispetto al preventivo: -1.182,46\u00a0€"_s);
        QTest::keyClick(campo, Qt::Key_2);
        QCOMPARE(m.suggerimentoImporto(), u"Differenza rispetto al preventivo: -1.171,46\u00a0€"_s);
    }

    // Empty and unreadable texts are read as 0, so they meet the same refusal as a typed zero.
    void importoNonValido_data()
    {
        QTest::addColumn<QString>("importo");
        QTest::newRow("zero") << u"0"_s;
        QTest::newRow("vuoto") << QString();
        QTest::newRow("non un numero") << u"abc"_s;
        QTest::newRow("negativo") << u"-250"_s;
    }

    // The numbers are read first, then the amount is refused and nothing is stored.
    void importoNonValido()
    {
        QFETCH(QString, importo);
        Modale m;
        // A copy of the whole list: comparing it afterwards also catches an existing contract that
        // changed, not only an added one.
        const auto prima = m.banco.schermate.store().contratti;
        scrivi(m.input(u"importoContratto"_s)->campo(), importo);
        m.premiGenera();
        QTRY_COMPARE(m.erroreMostrato(), u"L'importo deve essere maggiore di zero."_s);
        // CreaContratto is absent: the refusal comes after the numbers are read and before
        // anything is written.
        QCOMPARE(m.banco.registro->operazioni(), QStringList{u"NumeriEsistenti"_s});
        QCOMPARE(m.banco.schermate.store().contratti, prima);
        QVERIFY(m.modale.isVisible());
        QCOMPARE(m.input(u"importoContratto"_s)->testo(), importo);
        QVERIFY(!m.genera()->inCaricamento());
        QCOMPARE(m.creati.count(), 0);
    }

    // Zero, nothing and negative values are stored as null. Other values are rounded to whole
    // days, halves upwards: 45,5 gives 46 and 45,4 gives 45.
    void durata_data()
    {
        QTest::addColumn<QString>("durata");
        QTest::addColumn<QJsonValue>("salvata");
        QTest::newRow("zero") << u"0"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("vuota") << QString() << QJsonValue(QJsonValue::Null);
        QTest::newRow("negativa") << u"-3"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("decimale per eccesso") << u"45,6"_s << QJsonValue(46);
        QTest::newRow("mezzo giorno in su") << u"45,5"_s << QJsonValue(46);
        QTest::newRow("decimale per difetto") << u"45,4"_s << QJsonValue(45);
        // Positive, so not null, although it rounds to 0: the sign is judged before the rounding.
        QTest::newRow("meno di mezzo giorno") << u"0,4"_s << QJsonValue(0);
        QTest::newRow("intera") << u"120"_s << QJsonValue(120);
    }

    void durata()
    {
        QFETCH(QString, durata);
        QFETCH(QJsonValue, salvata);
        // A quote without a site, so creation needs no update of a site after the contract.
        Modale m(u"pre-3"_s);
        scrivi(m.input(u"durataContratto"_s)->campo(), durata);
        m.premiGenera();
        QTRY_COMPARE(m.creati.count(), 1);
        const auto contratti = contrattiDi(m.banco.schermate.store(), u"pre-3"_s);
        QCOMPARE(contratti.size(), 1);
        const QJsonValue letta = contratti.first().value(u"durata_giorni");
        QVERIFY2(letta == salvata, qPrintable(QString::number(letta.toDouble())));
    }

    // Numbered after the greatest contract of the current year, whatever the quote's year and
    // the other years; the site of the quote gets the amount; the keys are read again in
    // order before the number is reported.
    void creazione_data()
    {
        QTest::addColumn<QString>("preventivo");
        QTest::addColumn<QJsonValue>("cantiere");
        QTest::addColumn<QStringList>("operazioni");
        // The exact order expected: the numbers are read before the contract is written, and the
        // lists only after the writes.
        const QStringList scrittura{u"NumeriEsistenti"_s, u"CreaContratto"_s};
        const QStringList riletture{u"DettaglioPreventivo"_s, u"ElencoPreventivi"_s,
                                    u"ElencoContratti"_s, u"ElencoCantieri"_s};
        // The site's amount is written between the contract and the readings, and the site's own
        // detail is read again last.
        QTest::newRow("con cantiere") << u"pre-2"_s << QJsonValue(u"can-1"_s)
                                      << scrittura + QStringList{u"AggiornaCantiere"_s} +
                                             riletture + QStringList{u"DettaglioCantiere"_s};
        QTest::newRow("senza cantiere")
            << u"pre-3"_s << QJsonValue(QJsonValue::Null) << scrittura + riletture;
    }

    void creazione()
    {
        QFETCH(QString, preventivo);
        QFETCH(QJsonValue, cantiere);
        QFETCH(QStringList, operazioni);
        Banco banco;
        auto& store = banco.schermate.store();
        // Neither of these two decides the number: the dataset already holds CONTR/2026/0002, and
        // 31 belongs to 2025, hence 0003. Both hang on pre-4, so contrattiDi still finds a single
        // contract for the quote under test.
        store.contratti.append(QJsonObject{{u"id"_s, u"con-a"_s},
                                           {u"numero"_s, u"CONTR/2026/0001"_s},
                                           {u"preventivo_id"_s, u"pre-4"_s}});
        store.contratti.append(QJsonObject{{u"id"_s, u"con-b"_s},
                                           {u"numero"_s, u"CONTR/2025/0031"_s},
                                           {u"preventivo_id"_s, u"pre-4"_s}});
        // A quote numbered in 2025 must still give a contract of 2026.
        perId(store.preventivi, preventivo)[u"numero"_s] = u"PREV/2025/0099"_s;

        // What the screens keep on show, so that the refresh reads them again.
        QObject schermi;
        // Captured by value below, since the query keeps the function and calls it again when the
        // key is refreshed.
        const auto quotaId = preventivo;
        queryClient().usa(&schermi, chiavePreventivo(preventivo),
                          [quotaId] { return dettaglioPreventivo(quotaId); });
        queryClient().usa(&schermi, chiavePreventivi(), [] { return elencoPreventivi(); });
        queryClient().usa(&schermi, chiaveContratti(), [] { return elencoContratti(); });
        queryClient().usa(&schermi, cantieri::chiaveCantieri(),
                          [] { return cantieri::elencoCantieri(Forma::Ufficio); });
        queryClient().usa(&schermi, cantieri::chiaveCantiere(u"can-1"_s),
                          [] { return cantieri::dettaglioCantiere(u"can-1"_s, Forma::Ufficio); });
        // The five first readings must have left before preventivo() empties the record; a late
        // one would end up among the operations compared below.
        QTRY_COMPARE(banco.registro->operazioni().size(), 5);

        ModaleConversioneContratto modale;
        modale.apri(banco.preventivo(preventivo), 1183.46);
        QStringList inviateAlSegnale;
        QString numero;
        // The record is copied inside the signal: readings sent only after the number is reported
        // would be missing from the copy.
        connect(&modale, &ModaleConversioneContratto::contrattoCreato, this, [&](const QString& n) {
            numero = n;
            inviateAlSegnale = banco.registro->operazioni();
        });
        scrivi(campo<ui::Input>(modale, u"importoContratto"_s)->campo(), u"1200"_s);
        scrivi(campo<ui::Input>(modale, u"oneriContratto"_s)->campo(), u"350,5"_s);
        auto* fine = modale.findChild<ui::InputData*>(u"fineContratto"_s);
        fine->campo()->setFocus();
        QTest::keyClicks(fine->campo(), u"30/9/2026"_s);
        // Stored without the outer spaces, while the note made of blanks only is stored as null.
        campo<ui::Textarea>(modale, u"clausoleContratto"_s)->impostaTesto(u"  Penale 0,1%  "_s);
        campo<ui::Textarea>(modale, u"noteContratto"_s)->impostaTesto(u"   "_s);
        auto* genera = modale.findChild<ui::Button*>(u"generaContratto"_s);
        QTest::mouseClick(genera, Qt::LeftButton);
        QVERIFY(genera->inCaricamento());

        QTRY_COMPARE(numero, u"CONTR/2026/0003"_s);
        QCOMPARE(inviateAlSegnale, operazioni);
        QTRY_VERIFY(!modale.isVisible());
        QVERIFY(!genera->inCaricamento());

        const auto contratti = contrattiDi(store, preventivo);
        QCOMPARE(contratti.size(), 1);
        const QJsonObject& c = contratti.first();
        QCOMPARE(c.value(u"numero").toString(), u"CONTR/2026/0003"_s);
        QCOMPARE(c.value(u"cliente_id"), perId(store.preventivi, preventivo).value(u"cliente_id"));
        QCOMPARE(c.value(u"cantiere_id"), cantiere);
        QCOMPARE(c.value(u"importo").toDouble(), 1200.0);
        QCOMPARE(c.value(u"oneri_sicurezza").toDouble(), 350.5);
        QCOMPARE(c.value(u"data_firma").toString(), u"2026-06-15"_s);
        QCOMPARE(c.value(u"data_inizio").toString(), u"2026-06-15"_s);
        QCOMPARE(c.value(u"data_fine").toString(), u"2026-09-30"_s);
        QCOMPARE(c.value(u"durata_giorni").toInt(), 90);
        // toString returns the default text when the quote's terms are null, so one check serves
        // both rows.
        QCOMPARE(
            c.value(u"modalita_pagamento"),
            QJsonValue(perId(store.preventivi, preventivo)
                           .value(u"condizioni_pagamento")
                           .toString(u"30% alla firma, 40% a SAL intermedio, 30% a collaudo."_s)));
        QCOMPARE(c.value(u"clausole").toString(), u"Penale 0,1%"_s);
        QVERIFY(c.value(u"note").isNull());

        const auto aggiornamenti = banco.registro->variabiliDi(u"AggiornaCantiere"_s);
        if (cantiere.isNull()) {
            QVERIFY(aggiornamenti.isEmpty());
        } else {
            QCOMPARE(aggiornamenti.size(), 1);
            QCOMPARE(aggiornamenti.first().value(u"id"), cantiere);
            // The object holds the one column that changes; anything more would overwrite other
            // data of the site.
            QCOMPARE(aggiornamenti.first().value(u"modifiche").toObject(),
                     (QJsonObject{{u"importo_contrattuale"_s, 1200.0}}));
            QCOMPARE(perId(store.cantieri, u"can-1"_s).value(u"importo_contrattuale").toDouble(),
                     1200.0);
        }
    }

    // The contract is stored but the site refuses its amount: the next press sends only the
    // site amount, and the quote keeps exactly one contract.
    void aggiornamentoCantiereRipetuto()
    {
        Modale m;
        // Refused once only, the default, so the second press reaches the backend.
        m.banco.registro->rifiuta(u"AggiornaCantiere"_s, u"Cantiere momentaneamente bloccato"_s);
        scrivi(m.input(u"importoContratto"_s)->campo(), u"1250"_s);
        m.premiGenera();
        QTRY_COMPARE(m.erroreMostrato(), u"Cantiere momentaneamente bloccato"_s);
        QVERIFY(m.modale.isVisible());
        QCOMPARE(m.creati.count(), 0);
        // The first press did store the contract, although the dialog shows an error.
        QCOMPARE(contrattiDi(m.banco.schermate.store(), u"pre-2"_s).size(), 1);
        QCOMPARE(m.input(u"importoContratto"_s)->testo(), u"1250"_s);
        // The stored figures are final now.
        QVERIFY(!m.input(u"importoContratto"_s)->isEnabled());
        QVERIFY(m.genera()->isEnabled());

        m.banco.registro->azzera();
        m.premiGenera();
        QTRY_COMPARE(m.creati.count(), 1);
        // The number given by the first press has to survive until the second, since
        // NumeriEsistenti is not sent again.
        QCOMPARE(m.creati.first().first().toString(), u"CONTR/2026/0003"_s);
        QVERIFY(!m.modale.isVisible());
        const QStringList inviate = m.banco.registro->operazioni();
        QCOMPARE(inviate.first(), u"AggiornaCantiere"_s);
        QVERIFY(!inviate.contains(u"CreaContratto"_s));
        QVERIFY(!inviate.contains(u"NumeriEsistenti"_s));
        QCOMPARE(m.banco.registro->variabiliDi(u"AggiornaCantiere"_s).first().value(u"modifiche"),
                 QJsonValue(QJsonObject{{u"importo_contrattuale"_s, 1250.0}}));
        QCOMPARE(contrattiDi(m.banco.schermate.store(), u"pre-2"_s).size(), 1);
    }

    // Closed after the site refused its amount: the quote is read again and shows its contract,
    // and opening the dialog again on it stores no second one.
    void chiusoDopoContrattoSalvato()
    {
        Modale m;
        QObject schermo;
        auto* quota = queryClient().usa(&schermo, chiavePreventivo(u"pre-2"_s),
                                        [] { return dettaglioPreventivo(u"pre-2"_s); });
        // The quote has to be read before the contract exists, or the later change of its data
        // would prove nothing.
        QTRY_VERIFY(quota->dati());
        QVERIFY(!(*quota->dati())->contratto);
        m.banco.registro->rifiuta(u"AggiornaCantiere"_s, u"Cantiere momentaneamente bloccato"_s);
        m.premiGenera();
        QTRY_VERIFY(m.errore());
        QTest::mouseClick(m.modale.findChild<ui::Button*>(u"annullaContratto"_s), Qt::LeftButton);
        QVERIFY(!m.modale.isVisible());
        // The test asks for no reading itself; the new data have to come from what the dialog sets
        // off.
        QTRY_VERIFY(quota->dati() && (*quota->dati())->contratto);
        QCOMPARE((*quota->dati())->contratto->numero, u"CONTR/2026/0003"_s);

        // preventivo() empties the record first, so the absence of CreaContratto below concerns
        // the second opening.
        m.modale.apri(m.banco.preventivo(u"pre-2"_s), 1183.46);
        m.premiGenera();
        QTRY_COMPARE(m.creati.count(), 1);
        QVERIFY(!m.banco.registro->operazioni().contains(u"CreaContratto"_s));
        QCOMPARE(contrattiDi(m.banco.schermate.store(), u"pre-2"_s).size(), 1);
    }

    // A read that changes what the form starts from fills it again; one that changes nothing
    // keeps what the user typed.
    void aggiorna()
    {
        Modale m;
        PreventivoDettaglio quota = m.banco.preventivo(u"pre-2"_s);
        scrivi(m.input(u"importoContratto"_s)->campo(), u"999"_s);
        m.modale.aggiorna(quota, 1183.46);
        QCOMPARE(m.input(u"importoContratto"_s)->testo(), u"999"_s);

        // A new proposal refills the form, and the typed 999 is lost.
        m.modale.aggiorna(quota, 2000);
        QCOMPARE(m.input(u"importoContratto"_s)->testo(), u"2000"_s);
        QCOMPARE(m.proposta(),
                 u"Imponibile dal preventivo: 2.000,00\u00a0€ (IVA e oneri finanziari esclusi)."_s);

        // Terms removed from the quote bring the default ones back, with the proposal unchanged.
        quota.condizioni_pagamento = std::nullopt;
        m.modale.aggiorna(quota, 2000);
        QCOMPARE(m.area(u"pagamentoContratto"_s)->testo(),
                 u"30% alla firma, 40% a SAL intermedio, 30% a collaudo."_s);
    }

    // A day that does not exist is refused under its field and nothing is sent; a real day
    // typed clears the message.
    void dataInesistente_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QTest::newRow("inizio, 31 febbraio") << u"inizioContratto"_s << u"31/02/2027"_s;
        QTest::newRow("fine, mese 13") << u"fineContratto"_s << u"01/13/2027"_s;
    }
    void dataInesistente()
    {
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        Modale m;
        ui::InputData* data = m.data(campo);
        scrivi(data->campo(), testo);
        m.premiGenera();

        // Checked with no wait: dates are judged within the click, before even the numbers are
        // read.
        QCOMPARE(data->errore(), u"Data non valida: scrivila come gg/mm/aaaa."_s);
        QVERIFY(m.banco.registro->operazioni().isEmpty());
        QVERIFY(!m.genera()->inCaricamento());
        // Deleting one character leaves 31/02/202 or 01/13/202, still no date, so the message
        // stays; it goes when a real day is complete.
        QTest::keyClick(data->campo(), Qt::Key_Backspace);
        QCOMPARE(data->errore(), u"Data non valida: scrivila come gg/mm/aaaa."_s);
        scrivi(data->campo(), u"28/02/2027"_s);
        QCOMPARE(data->errore(), QString());
    }
};

ORVEK_TEST(TstModaleConversione)

namespace {

// banco is declared first and so outlives the page. The page is built only by apri, which leaves a
// test time to change the dataset or arrange a refusal beforehand.
struct Pagina {
    Banco banco;
    std::unique_ptr<ContrattiPage> pagina;

    // Can be called again for a fresh page over the same backend, as ricercaConservata does after
    // dropping the first one. The fixed size keeps the checks on column widths repeatable.
    ContrattiPage& apri()
    {
        pagina = std::make_unique<ContrattiPage>();
        pagina->resize(1136, 900);
        pagina->show();
        return *pagina;
    }
    // Null until the contracts are read and there is at least one, so tests wait for it before
    // using it.
    TabellaContratti* tabella() const { return pagina->findChild<TabellaContratti*>(); }
    QString testo(const QString& nome) const
    {
        const auto* l = pagina->findChild<QLabel*>(nome);
        return l ? l->text() : u"(assente)"_s;
    }
    // The texts of a row; the last column holds a button, no text.
    QStringList riga(int r) const
    {
        QStringList celle;
        const auto* modello = tabella()->model();
        for (int c = 0; c < modello->columnCount(); ++c)
            celle << modello->index(r, c).data().toString();
        return celle;
    }
    // Finds the button by row at the time of the call, so a row number must be looked up again
    // after the rows move.
    ui::Button* pulsantePdf(int r) const
    {
        return qobject_cast<ui::Button*>(
            tabella()->indexWidget(tabella()->model()->index(r, ModelloContratti::Pdf)));
    }
    // The table laid out: every row in view and each row's button placed in its cell. The rows
    // come first; the layout and the placing of the buttons a few turns of the event loop later,
    // later still on a busy machine, and until then a click on a row or a button lands nowhere.
    bool tabellaDisposta() const
    {
        const TabellaContratti* t = pagina ? tabella() : nullptr;
        if (!t || !t->isVisible() || t->model()->rowCount() == 0)
            return false;
        for (int r = 0; r < t->model()->rowCount(); ++r) {
            const QRect cella = t->visualRect(t->model()->index(r, ModelloContratti::Pdf));
            const ui::Button* pdf = pulsantePdf(r);
            // The cell from visualRect and the button's geometry are both in viewport coordinates,
            // so they can be compared directly. A row outside the viewport counts as not laid out.
            if (!t->viewport()->rect().contains(cella) || !pdf || !cella.contains(pdf->geometry()))
                return false;
        }
        return true;
    }
    // Tells a page without the notice widget from a notice with no message; tests expect the empty
    // message after a saved or cancelled export.
    QString avviso() const
    {
        const auto* avviso = pagina->findChild<AvvisoPagina*>();
        return avviso ? avviso->messaggio() : u"(nessun avviso)"_s;
    }
};

// How the PDF export ends.
enum class FineEsportazione { Scritto, Annullato, Fallito };

using test::erroreDiScrittura;
using test::fileSotto;

// A second contract, without a site, after the one of the dataset.
void aggiungiContrattoSenzaCantiere(demo::StoreDemo& store)
{
    // Shown in the first row, which pushes the dataset's contract to the second. With 128.500,00
    // in the dataset the total becomes 129.500,50.
    store.contratti.append(QJsonObject{{u"id"_s, u"con-x"_s},
                                       {u"numero"_s, u"CONTR/2026/0003"_s},
                                       {u"preventivo_id"_s, u"pre-3"_s},
                                       {u"cliente_id"_s, u"cli-4"_s},
                                       {u"cantiere_id"_s, QJsonValue::Null},
                                       {u"data_firma"_s, u"2026-06-10"_s},
                                       {u"importo"_s, 1000.5},
                                       {u"oneri_sicurezza"_s, 0}});
}

} // namespace

Q_DECLARE_METATYPE(FineEsportazione)

class TstContrattiPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void intestazioneECaricamento()
    {
        Pagina p;
        auto& pagina = p.apri();
        QCOMPARE(p.testo(u"titoloIntestazione"_s), u"Contratti"_s);
        QCOMPARE(p.testo(u"descrizioneIntestazione"_s),
                 u"Preventivi accettati, con prezzo confermato e PDF di appalto pronto."_s);
        // Read before the event loop delivers an answer: the placeholder of three rows has to be
        // there from the start.
        const auto scheletri = trova<ui::Scheletro>(pagina);
        QCOMPARE(scheletri.size(), 1);
        QCOMPARE(scheletri.first()->righe(), 3);
        QTRY_VERIFY(p.tabella());
        QVERIFY(trova<ui::Scheletro>(pagina).isEmpty());
    }

    void nessunContratto()
    {
        Pagina p;
        // Emptied before the page opens, so its first answer is already an empty list.
        p.banco.schermate.store().contratti.clear();
        auto& pagina = p.apri();
        QTRY_COMPARE(trova<ui::NessunDato>(pagina).size(), 1);
        QCOMPARE(p.testo(u"titoloStato"_s), u"Nessun contratto"_s);
        QCOMPARE(p.testo(u"testoStato"_s),
                 u"I contratti nascono dai preventivi approvati, dalla scheda del preventivo."_s);
        QVERIFY(!p.tabella());
        QVERIFY(!pagina.findChild<QWidget*>(u"fasciaTotale"_s));
    }

    void erroreDiLettura()
    {
        Pagina p;
        // The message speaks of an unknown field, not of permissions; the page must still present
        // it as a denied permission.
        p.banco.registro->rifiuta(u"ElencoContratti"_s,
                                  u"field 'vomar_contratti' not found in type: 'query_root'"_s);
        auto& pagina = p.apri();
        QTRY_COMPARE(trova<ui::ErroreRichiesta>(pagina).size(), 1);
        QVERIFY(trova<ui::ErroreRichiesta>(pagina).first()->permessoNegato());
        QVERIFY(!p.tabella());
    }

    void righe()
    {
        Pagina p;
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        const auto* modello = p.tabella()->model();
        QCOMPARE(modello->rowCount(), 2);
        // Customer and subject are looked up in the dataset, so the expected texts follow it.
        const auto committente = [&p](const QString& id) {
            return perId(p.banco.schermate.store().clienti, id)
                .value(u"ragione_sociale")
                .toString();
        };
        const auto oggetto = [&p](const QString& id) {
            return perId(p.banco.schermate.store().preventivi, id).value(u"oggetto").toString();
        };
        // No site is shown as a dash; the last cell has no text because it holds the button.
        QCOMPARE(p.riga(0),
                 (QStringList{u"CONTR/2026/0003"_s, committente(u"cli-4"_s), oggetto(u"pre-3"_s),
                              u"—"_s, u"10/06/2026"_s, u"1.000,50\u00a0€"_s, QString()}));
        QCOMPARE(p.riga(1),
                 (QStringList{u"CONTR/2026/0002"_s, committente(u"cli-2"_s), oggetto(u"pre-1"_s),
                              u"C-2026-02"_s, u"01/05/2026"_s, u"128.500,00\u00a0€"_s, QString()}));
        // The buttons' column has no visible heading; screen readers call it "PDF".
        QStringList titoli;
        QStringList perLettori;
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(p.tabella());
        QVERIFY(accessibile && accessibile->tableInterface());
        for (int c = 0; c < modello->columnCount(); ++c)
            titoli << modello->headerData(c, Qt::Horizontal).toString();
        // The header cells are picked by role from all the children of the table, so their order
        // among the children gives the order of the columns.
        for (int i = 0; i < accessibile->childCount(); ++i) {
            if (accessibile->child(i)->role() == QAccessible::ColumnHeader)
                perLettori << accessibile->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(titoli, (QStringList{u"Numero"_s, u"Committente"_s, u"Oggetto"_s, u"Cantiere"_s,
                                      u"Firma"_s, u"Importo"_s, QString()}));
        QCOMPARE(perLettori, (QStringList{u"Numero"_s, u"Committente"_s, u"Oggetto"_s,
                                          u"Cantiere"_s, u"Firma"_s, u"Importo"_s, u"PDF"_s}));
        // One small ghost button a row, inside its cell, at the right; a screen reader finds it
        // in that cell.
        for (int r = 0; r < modello->rowCount(); ++r) {
            ui::Button* pdf = p.pulsantePdf(r);
            QVERIFY(pdf);
            QAccessibleInterface* cellaLetta =
                accessibile->tableInterface()->cellAt(r, ModelloContratti::Pdf);
            QVERIFY(cellaLetta);
            QCOMPARE(cellaLetta->childCount(), 1);
            // The link is checked both ways: the cell gives the button as its child, and the
            // button gives the cell as its parent. Otherwise a screen reader could enter the cell
            // and not get back out.
            QCOMPARE(cellaLetta->child(0), QAccessible::queryAccessibleInterface(pdf));
            QCOMPARE(cellaLetta->child(0)->parent(), cellaLetta);
            QCOMPARE(cellaLetta->child(0)->text(QAccessible::Name), u"PDF"_s);
            QCOMPARE(pdf->text(), u"PDF"_s);
            QCOMPARE(pdf->accessibleName(), u"PDF"_s);
            QCOMPARE(pdf->variante(), ui::VarianteButton::Fantasma);
            QCOMPARE(pdf->dimensione(), ui::DimensioneButton::Sm);
            const QRect cella = p.tabella()->visualRect(modello->index(r, ModelloContratti::Pdf));
            QVERIFY(cella.contains(pdf->geometry()));
            QCOMPARE(pdf->geometry().center().y(), cella.center().y());
        }
        for (const int c : {0, 1, 2, 3, 4, 5}) {
            const QModelIndex indice = modello->index(1, c);
            // Only number and site are in fixed-width type, checked on row 1 because its site has
            // a code; in row 0 the dash is not.
            const bool mono = c == ModelloContratti::Numero || c == ModelloContratti::Cantiere;
            QCOMPARE(test::aPassoFisso(indice.data(Qt::FontRole).value<QFont>()), mono);
            const auto allineamento = indice.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            QCOMPARE(bool(allineamento & Qt::AlignRight), c == ModelloContratti::Importo);
        }
        QVERIFY(!test::aPassoFisso(
            modello->index(0, ModelloContratti::Cantiere).data(Qt::FontRole).value<QFont>()));
        // Every cell but the subject's is shown whole.
        for (const int c : {0, 1, 3, 4, 5}) {
            for (int r = 0; r < modello->rowCount(); ++r) {
                const QModelIndex indice = modello->index(r, c);
                const QFontMetricsF misure(indice.data(Qt::FontRole).value<QFont>());
                // The header section has to hold the text in its own font plus 32 pixels.
                QVERIFY2(misure.horizontalAdvance(indice.data().toString()) + 32 <=
                             p.tabella()->horizontalHeader()->sectionSize(c),
                         qPrintable(indice.data().toString()));
            }
        }
        // The subject takes what the other columns leave.
        QCOMPARE(p.tabella()->colonnaElastica(), static_cast<int>(ModelloContratti::Oggetto));
        // The widths of all columns add up to the viewport, so there is neither an empty strip nor
        // a need to scroll sideways.
        int tutte = 0;
        for (int c = 0; c < modello->columnCount(); ++c)
            tutte += p.tabella()->horizontalHeader()->sectionSize(c);
        QCOMPARE(tutte, p.tabella()->viewport()->width());
        VERIFICA_ACCESSIBILE(p.pagina.get());
    }

    void riepilogo_data()
    {
        QTest::addColumn<bool>("secondo");
        QTest::addColumn<QString>("totale");
        QTest::addColumn<QString>("conteggio");
        // Singular and plural differ in the count, and the second total is 128.500,00 + 1.000,50.
        QTest::newRow("un contratto")
            << false << u"128.500,00\u00a0€"_s << u"su 1 contratto (IVA esclusa)"_s;
        QTest::newRow("due contratti")
            << true << u"129.500,50\u00a0€"_s << u"su 2 contratti (IVA esclusa)"_s;
    }

    void riepilogo()
    {
        QFETCH(bool, secondo);
        QFETCH(QString, totale);
        QFETCH(QString, conteggio);
        Pagina p;
        if (secondo)
            aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        p.apri();
        QTRY_VERIFY(p.tabella());
        QCOMPARE(p.testo(u"etichettaTotaleContratti"_s), u"Totale contrattualizzato"_s);
        QLabel* etichettaTotale = nullptr;
        VERIFICA_UNICO(etichettaTotale, *p.pagina, u"etichettaTotaleContratti"_s);
        // The capitals come from the font; the text itself, checked above, stays in ordinary case.
        QCOMPARE(etichettaTotale->font().capitalization(), QFont::AllUppercase);
        QCOMPARE(p.testo(u"valoreTotaleContratti"_s), totale);
        QCOMPARE(p.testo(u"conteggioContratti"_s), conteggio);
    }

    // The search finds contracts by number, customer or subject, accents and case aside; the
    // band sums the contracts shown.
    void ricerca_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("numeri");
        QTest::addColumn<QString>("conteggio");
        QTest::newRow("niente") << QString()
                                << QStringList{u"CONTR/2026/0003"_s, u"CONTR/2026/0002"_s}
                                << u"su 2 contratti (IVA esclusa)"_s;
        QTest::newRow("committente in maiuscolo")
            << u"RINALDI"_s << QStringList{u"CONTR/2026/0003"_s}
            << u"su 1 contratto (IVA esclusa)"_s;
        QTest::newRow("numero") << u"2026/0002"_s << QStringList{u"CONTR/2026/0002"_s}
                                << u"su 1 contratto (IVA esclusa)"_s;
        QTest::newRow("oggetto senza accento") << u"perche"_s << QStringList{u"CONTR/2026/0003"_s}
                                               << u"su 1 contratto (IVA esclusa)"_s;
        // No count is given because ricerca does not check the band when no row is left.
        QTest::newRow("nessuno") << u"grattacielo"_s << QStringList{} << QString();
    }

    void ricerca()
    {
        QFETCH(QString, testo);
        QFETCH(QStringList, numeri);
        QFETCH(QString, conteggio);
        Pagina p;
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        // Changed before the page opens. The accented subject is what the row that types "perche"
        // has to find.
        for (auto& preventivo : p.banco.schermate.store().preventivi) {
            if (preventivo.value(u"id") == u"pre-3"_s)
                preventivo[u"oggetto"_s] = u"Perché serve un deposito"_s;
        }
        auto& pagina = p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        QTest::keyClicks(pagina.ricerca()->campo(), testo);
        // Read right after the last key: the rows must be filtered without waiting.
        QStringList trovati;
        for (int r = 0; r < p.tabella()->model()->rowCount(); ++r)
            trovati << p.riga(r).first();
        QCOMPARE(trovati, numeri);
        // The notice stands only while the search hides every row; the page's layout shows it.
        const auto nessunRisultato = [&pagina] {
            const auto* vuoto = pagina.findChild<ui::NessunDato*>(u"nessunRisultato"_s);
            return vuoto && vuoto->isVisible();
        };
        QTRY_COMPARE(nessunRisultato(), numeri.isEmpty());
        QCOMPARE(p.tabella()->isVisible(), !numeri.isEmpty());
        // With no rows left there is nothing to write, so the export is disabled.
        QCOMPARE(pagina.esportaCsv()->isEnabled(), !numeri.isEmpty());
        if (!numeri.isEmpty())
            QCOMPARE(p.testo(u"conteggioContratti"_s), conteggio);
        VERIFICA_ACCESSIBILE(&pagina);
    }

    // The search is kept while the user opens a quote and comes back.
    void ricercaConservata()
    {
        Pagina p;
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        auto& pagina = p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        QTest::keyClicks(pagina.ricerca()->campo(), u"rinaldi"_s);
        QCOMPARE(p.tabella()->model()->rowCount(), 1);
        // The first page is destroyed, so the text found in the second cannot come from its
        // widgets.
        p.pagina.reset();
        auto& ritorno = p.apri();
        QTRY_VERIFY(p.tabella() && p.tabella()->isVisible());
        QCOMPARE(ritorno.ricerca()->testo(), u"rinaldi"_s);
        QCOMPARE(p.tabella()->model()->rowCount(), 1);
        QCOMPARE(p.riga(0).first(), u"CONTR/2026/0003"_s);
    }

    // The contracts shown, through the save dialog, as a spreadsheet in Italian reads them.
    void esportaCsv()
    {
        test::CasaDiProva casa;
        QVERIFY(casa.valida());
        QVERIFY(QDir().mkpath(casa.percorso(u"Documents"_s)));
        // Dialog answers and requests are shared by the whole process, so what an earlier test
        // left is dropped before the new answer is set.
        shell::Dialoghi::azzera();
        const QString percorso = casa.percorso(u"Documents/contratti.csv"_s);
        shell::Dialoghi::prossimoNomeFile(percorso);

        Pagina p;
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        for (auto& preventivo : p.banco.schermate.store().preventivi) {
            // Holds the separator, quotes and a line break, the three things that force quoting in
            // a CSV field.
            if (preventivo.value(u"id") == u"pre-3"_s)
                preventivo[u"oggetto"_s] = u"Deposito; tettoia \"a sbalzo\"\nlato nord"_s;
        }
        auto& pagina = p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        // Leaves one of the two contracts, so the file shows that only the visible rows are
        // written.
        QTest::keyClicks(pagina.ricerca()->campo(), u"rinaldi"_s);
        pagina.esportaCsv()->click();
        QTRY_VERIFY(pagina.avviso()->esito());
        QCOMPARE(p.avviso(),
                 u"Esportato 1 contratto in %1."_s.arg(QDir::toNativeSeparators(percorso)));
        // The proposed name carries the day; the file goes to the path chosen in the dialog.
        QCOMPARE(QFileInfo(shell::Dialoghi::ultimaRichiesta()->percorsoProposto).fileName(),
                 u"contratti-2026-06-15.csv"_s);
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The UTF-8 byte order mark comes first, fields are split by semicolons because the comma
        // marks decimals, and inner quotes are doubled. Rows end in CR LF while the break inside
        // the subject stays LF. Unlike the table, a missing site is an empty field and 1000,50 has
        // no thousands point.
        QCOMPARE(
            file.readAll(),
            QByteArray("\xEF\xBB\xBF") +
                u"Numero;Committente;Oggetto;Cantiere;Firma;Importo;Oneri sicurezza\r\n"
                u"CONTR/2026/0003;Sig. Giovanni Rinaldi;"
                u"\"Deposito; tettoia \"\"a sbalzo\"\"\nlato nord\";;10/06/2026;1000,50;0,00\r\n"_s
                    .toUtf8());
    }

    // A new answer, after a contract was created elsewhere, updates the rows in place.
    void nuovaRisposta()
    {
        Pagina p;
        p.apri();
        QTRY_VERIFY(p.tabella());
        // The pointer is kept to show that the same table is still there after the refresh.
        auto* tabella = p.tabella();
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        test::attendi(queryClient().invalida(chiaveContratti()));
        QCOMPARE(p.tabella(), tabella);
        QCOMPARE(tabella->model()->rowCount(), 2);
        QCOMPARE(p.testo(u"conteggioContratti"_s), u"su 2 contratti (IVA esclusa)"_s);
    }

    void clicSullaRiga()
    {
        Pagina p;
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        auto* tabella = p.tabella();
        // Both rows must lie within the table, or the clicks below would miss them.
        QVERIFY(tabella->height() >=
                TabellaContratti::ALTEZZA_TESTATA + 2 * TabellaContratti::ALTEZZA_RIGA);
        const QRect riga = tabella->visualRect(tabella->model()->index(1, 2));
        QTest::mouseClick(tabella->viewport(), Qt::LeftButton, {}, riga.center());
        QCOMPARE(navigazione::router().percorso(), u"/preventivi/pre-1"_s);
        // Row 1 was clicked on its subject and row 0 is clicked on its amount; the column makes no
        // difference.
        QTest::mouseClick(tabella->viewport(), Qt::LeftButton, {},
                          tabella->visualRect(tabella->model()->index(0, 5)).center());
        QCOMPARE(navigazione::router().percorso(), u"/preventivi/pre-3"_s);
    }

    // A row's button saves that row's contract; it opens no quote, and only its row is busy.
    void pdfDellaRiga_data()
    {
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<FineEsportazione>("esito");
        QTest::newRow("seconda riga, salvata in Documenti")
            << 1 << u"CONTR/2026/0002"_s << u"Documents/appalto.pdf"_s << FineEsportazione::Scritto;
        QTest::newRow("prima riga, salvata fuori da Documenti")
            << 0 << u"CONTR/2026/0003"_s << u"altrove/CONTR-2026-0003.pdf"_s
            << FineEsportazione::Scritto;
        QTest::newRow("annullato")
            << 1 << u"CONTR/2026/0002"_s << QString() << FineEsportazione::Annullato;
        // This path is created as a folder before the export, so the file cannot be written there.
        QTest::newRow("scelta una cartella")
            << 0 << u"CONTR/2026/0003"_s << u"Documents/cartella"_s << FineEsportazione::Fallito;
        // Here the folder that should hold the file is never created.
        QTest::newRow("cartella inesistente")
            << 1 << u"CONTR/2026/0002"_s << u"manca/appalto.pdf"_s << FineEsportazione::Fallito;
    }

    void pdfDellaRiga()
    {
        QFETCH(int, riga);
        QFETCH(QString, numero);
        QFETCH(QString, scelta);
        QFETCH(FineEsportazione, esito);
        test::CasaDiProva casa;
        QVERIFY(casa.valida());
        for (const auto& cartella : {u"Documents"_s, u"altrove"_s, u"Documents/cartella"_s})
            QVERIFY(QDir().mkpath(casa.percorso(cartella)));
        shell::Dialoghi::azzera();
        const QString percorso = scelta.isEmpty() ? QString() : casa.percorso(scelta);
        // nullopt stands for a user who cancels the dialog.
        shell::Dialoghi::prossimoNomeFile(percorso.isEmpty() ? std::nullopt
                                                             : std::optional(percorso));

        Pagina p;
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        // The route is set after the page is laid out, so if it is still this one at the end, no
        // click reached the row.
        navigazione::router().vai(u"/contratti"_s);
        ui::Button* pdf = p.pulsantePdf(riga);
        ui::Button* altra = p.pulsantePdf(1 - riga);
        QVERIFY(pdf && altra);
        QTest::mouseClick(pdf, Qt::LeftButton);
        QVERIFY(pdf->inCaricamento());
        QVERIFY(!altra->inCaricamento());
        // No path has been asked for yet: the button turns busy first and the dialog comes later.
        QVERIFY(!shell::Dialoghi::ultimaRichiesta());
        // Pressed again while busy: still no click on the row.
        QTest::mouseClick(pdf, Qt::LeftButton);
        QTRY_VERIFY(!pdf->inCaricamento());

        QCOMPARE(navigazione::router().percorso(), u"/contratti"_s);
        const auto richiesta = shell::Dialoghi::ultimaRichiesta();
        QVERIFY(richiesta);
        // The slashes of the number would split the path, so they become dashes in the file name.
        QCOMPARE(richiesta->percorsoProposto,
                 casa.percorso(u"Documents/"_s + QString(numero).replace(u'/', u'-') + u".pdf"_s));
        // A cancelled or failed export must leave no file behind, not even a partial one.
        QCOMPARE(fileSotto(casa.percorso()),
                 esito == FineEsportazione::Scritto ? QStringList{percorso} : QStringList());
        if (esito == FineEsportazione::Fallito) {
            const QString atteso = erroreDiScrittura(percorso);
            QVERIFY(atteso.contains(QDir::toNativeSeparators(percorso)));
            QCOMPARE(p.avviso(), atteso);
        } else {
            QCOMPARE(p.avviso(), QString());
        }
        if (esito != FineEsportazione::Scritto)
            return;
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contenuto = file.readAll();
        // A PDF begins with these four characters; the title inside keeps the number with its
        // slashes.
        QVERIFY(contenuto.startsWith("%PDF"));
        QCOMPARE(test::PdfLetto(contenuto).info(u"Title"_s), u"Contratto "_s + numero);
    }

    // A new answer that arrives while a contract's export runs moves its row: the busy
    // indicator follows the contract, and the export is of the contract pressed.
    void pdfInCorsoDopoNuovaRisposta()
    {
        shell::Dialoghi::azzera();
        // The dialog is cancelled, but its request is still recorded, and the proposed name is
        // enough to tell which contract was exported.
        shell::Dialoghi::prossimoNomeFile(std::nullopt);
        Pagina p;
        p.apri();
        QTRY_VERIFY(p.tabellaDisposta());
        aggiungiContrattoSenzaCantiere(p.banco.schermate.store());
        // Read directly, without touching the page's query, so the page still shows the old list
        // until the model is given the new one.
        const QList<ContrattoElenco> nuovi = test::attendi(elencoContratti());
        QCOMPARE(p.riga(0).first(), u"CONTR/2026/0002"_s);

        QTest::mouseClick(p.pulsantePdf(0), Qt::LeftButton);
        ModelloContratti* modello = nullptr;
        VERIFICA_UNICO(modello, *p.pagina);
        // Done while the export still runs: the new contract takes row 0 and the pressed one moves
        // to row 1.
        modello->impostaContratti(nuovi);
        QCOMPARE(p.riga(1).first(), u"CONTR/2026/0002"_s);
        QVERIFY(!p.pulsantePdf(0)->inCaricamento());
        QVERIFY(p.pulsantePdf(1)->inCaricamento());
        QTRY_VERIFY(!p.pulsantePdf(1)->inCaricamento());
        const auto richiesta = shell::Dialoghi::ultimaRichiesta();
        QVERIFY(richiesta);
        QCOMPARE(QFileInfo(richiesta->percorsoProposto).fileName(), u"CONTR-2026-0002.pdf"_s);
    }
};

ORVEK_TEST(TstContrattiPage)

#include "tst_contratti.moc"
