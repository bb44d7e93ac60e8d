/*
 * Drives the quote-items card end to end: table, insertion bar and edit dialog run against the
 * demonstration store, and results are checked both on screen and in the stored JSON. A test
 * builds its own Banco, alters the store or the list of refused operations if it needs to, and
 * then calls apri, which waits for the first read. From there a click becomes an operation through
 * TrasportoSpia to the demonstration transport, the quote is read again, and Ospite hands the new
 * read to the card. Because that path is asynchronous, results of a write are awaited with the
 * QTRY macros, while plain checks right after a click pin what must happen synchronously.
 */
#include "modules/preventivi/data/letture.h"
#include "modules/preventivi/domain/calcolo.h"
#include "modules/preventivi/domain/unita_misura.h"
#include "modules/preventivi/ui/voci/azioni_voce.h"
#include "modules/preventivi/ui/voci/barra_inserimento.h"
#include "modules/preventivi/ui/voci/card_voci.h"
#include "modules/preventivi/ui/voci/modello_voci.h"
#include "modules/preventivi/ui/voci/modifica_voce.h"
#include "modules/preventivi/ui/voci/tabella_voci.h"
#include "shared/lib/errore.h"
#include "shared/lib/formato.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/palette.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "support/accessibilita_prova.h"
#include "support/banco_schermate.h"
#include "support/registro_test.h"
#include "support/unico.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace orvek;
using namespace orvek::preventivi;
using namespace Qt::StringLiterals;

namespace {

// Formatted amounts join figure and sign with a no-break space. An ordinary space in the expected
// strings would look the same and compare unequal.
const QString EURO_SPAZIO = u"\u00a0€"_s;

// The demonstration transport, with a record of the operations sent and the power to refuse
// some of them as the backend would.
class TrasportoSpia final : public Trasporto {
public:
    explicit TrasportoSpia(std::shared_ptr<Trasporto> interno) : m_interno(std::move(interno)) {}

    // A refusal is an ordinary answer carrying an "errors" array, not an exception from the
    // transport, so the client's own error handling is exercised. The inner transport is not
    // reached in that case and the store stays as it was.
    QCoro::Task<QJsonObject> invia(QString operazione, QString documento,
                                   std::optional<QJsonObject> variabili) override
    {
        inviate << operazione;
        if (rifiutate.contains(operazione))
            co_return QJsonObject{
                {u"errors"_s, QJsonArray{QJsonObject{{u"message"_s, messaggioRifiuto}}}}};
        // The task is held in a local of the coroutine frame, so it stays alive while this
        // coroutine is suspended on it.
        auto risposta = m_interno->invia(operazione, documento, variabili);
        co_return co_await risposta;
    }

    QStringList inviate;
    // Exact operation names to refuse; while the list is empty everything goes through. It is
    // consulted at each send, so a name can be added before or after the card is opened.
    QStringList rifiutate;
    QString messaggioRifiuto = u"Vincolo di integrità violato"_s;

private:
    std::shared_ptr<Trasporto> m_interno;
};

// The editor in miniature: reads the quote through the cache and hands every read to the card.
class Ospite : public QWidget {
public:
    // The id is captured by value because the read function outlives this constructor's argument
    // and runs again at each refresh.
    explicit Ospite(const QString& id)
    {
        auto* colonna = new QVBoxLayout(this);
        card = new CardVoci(this);
        colonna->addWidget(card);
        colonna->addStretch(1);
        query =
            queryClient().usa(this, chiavePreventivo(id), [id] { return dettaglioPreventivo(id); });
        connect(query, &Sottoscrizione::cambiato, this, [this] {
            // Two levels can be empty: the pointer while there is no data, and the optional when
            // the answer holds no quote. The card is filled only when both are present, hence the
            // double dereference below.
            if (const auto* letto = query->dati(); letto && *letto) {
                card->impostaPreventivo(**letto);
                // Counted after the card has been filled, so whoever waits on this number finds
                // the rows already in place.
                ++letture;
            }
        });
        // The host must really be shown: isVisible() on the dialog and keyboard focus both depend
        // on it.
        resize(1000, 800);
        show();
    }

    CardVoci* card;
    Query<std::optional<PreventivoDettaglio>>* query;
    int letture = 0;
};

// Member order matters. Destruction runs backwards, so the widgets in ospite go first, then this
// reference to the spy, and the bench with its store last; widgets therefore do not outlive the
// store they were reading from.
struct Banco {
    test::BancoSchermate schermate;
    std::shared_ptr<TrasportoSpia> spia;
    std::unique_ptr<Ospite> ospite;

    // The spy wraps whichever transport is current once schermate has been built, so that one has
    // to be fetched before the spy takes its place. Signing in comes afterwards, with the spy
    // already installed.
    Banco()
    {
        spia = std::make_shared<TrasportoSpia>(trasporto());
        impostaTrasporto(spia);
        schermate.accedi(Ruolo::Titolare);
    }

    demo::StoreDemo& store() { return schermate.store(); }

    // The card on the quote, once its first read has arrived.
    CardVoci& apri(const QString& id)
    {
        // Changes to the store that a test wants to see in the first read must be made before this
        // call. A second call would replace the host, and references to the earlier card and its
        // children would dangle.
        ospite = std::make_unique<Ospite>(id);
        // Failure is thrown because QVERIFY leaves a function with a bare return, which is not
        // possible where a reference must be returned.
        if (!QTest::qWaitFor([this] { return ospite->letture > 0; }))
            throw std::runtime_error("il preventivo non è arrivato");
        return *ospite->card;
    }

    // This and the accessors below dereference without checking, so they may be used only after
    // apri has succeeded.
    CardVoci& card() { return *ospite->card; }
    TabellaVoci& tabella() { return *card().findChild<TabellaVoci*>(); }
    ModelloVoci& modello() { return *tabella().modello(); }
    BarraInserimento& barra() { return *card().findChild<BarraInserimento*>(); }
    ModificaVoce& dialogo() { return *card().findChild<ModificaVoce*>(); }

    // Reads through the model rather than the painted table. A role with no value comes back as an
    // empty string, which is how a missing note compares equal to a null one in the store.
    QString cella(int riga, int colonna, int ruolo = Qt::DisplayRole)
    {
        return modello().index(riga, colonna).data(ruolo).toString();
    }

    QStringList descrizioni()
    {
        QStringList testi;
        // An empty quote still has one model row, the one with the invitation, and its text must
        // not be taken for a description.
        if (modello().vuota())
            return testi;
        for (int riga = 0; riga < modello().rowCount(); ++riga)
            testi << cella(riga, ModelloVoci::Descrizione);
        return testi;
    }

    // The buttons on screen: a read replaces the rows, and the old ones go away later.
    QAbstractButton* bottone(const QString& nomeAccessibile)
    {
        for (auto* b : card().findChildren<QAbstractButton*>()) {
            // Visibility is judged relative to the card, which leaves out the hidden buttons of
            // replaced rows. With no match the result is null: intestazioni uses that to prove a
            // button is absent, while tests that click expect the button to be there.
            if (b->accessibleName() == nomeAccessibile && b->isVisibleTo(&card()))
                return b;
        }
        return nullptr;
    }

    // Counts rows of buttons, one AzioniVoce per row, not single buttons. Without the visibility
    // filter, rows replaced by a later read but not yet deleted would be counted as well.
    qsizetype righeConAzioni()
    {
        const auto azioni = card().findChildren<AzioniVoce*>();
        return std::count_if(azioni.cbegin(), azioni.cend(),
                             [this](const AzioniVoce* a) { return a->isVisibleTo(&card()); });
    }

    // Refused operations count too, because the spy records the name before it decides. Tests can
    // therefore tell an attempt that failed from one that was never made.
    int conteggio(const QString& operazione) const { return spia->inviate.count(operazione); }
};

// --- the store ---------------------------------------------------------------------------

QJsonObject preventivoDi(demo::StoreDemo& store, const QString& id)
{
    // The const view keeps the range loop from detaching the shared list, which would copy it on
    // each search.
    for (const auto& p : std::as_const(store.preventivi)) {
        if (p.value(u"id").toString() == id)
            return p;
    }
    // A wrong id in a test is a mistake in the test itself, so it stops here instead of handing
    // back an empty object whose fields would all read as zero.
    throw std::logic_error("preventivo assente dal dataset");
}

// The items of a quote by ascending order key, equal keys in store order (as the demo reads).
QList<QJsonObject> vociDi(demo::StoreDemo& store, const QString& preventivoId)
{
    QList<QJsonObject> voci;
    for (const auto& v : std::as_const(store.preventivoVoci)) {
        if (v.value(u"preventivo_id").toString() == preventivoId)
            voci << v;
    }
    // A stable sort is needed for ties: with keys 1, 1, 2 the first two items must stay in store
    // order, or the expected rows would depend on the sorting algorithm.
    std::stable_sort(voci.begin(), voci.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"ordine").toDouble() < b.value(u"ordine").toDouble();
    });
    return voci;
}

// Returns a copy, so a snapshot taken before an action can be compared with the item afterwards.
// An empty result means the item is not in the store, which is how eliminazione proves a deletion.
std::optional<QJsonObject> voceDi(demo::StoreDemo& store, const QString& id)
{
    for (const auto& v : std::as_const(store.preventivoVoci)) {
        if (v.value(u"id").toString() == id)
            return v;
    }
    return std::nullopt;
}

// A plain item with no markup of its own, so the quote's applies. At 35 €/h and 20 % it comes to
// 10 × 5 = 50 of material and 10 × 0.5 × 35 = 175 of labour, so (50 + 175) × 1.20 = 270.
QJsonObject nuovaVoce(const QString& preventivoId, const QString& id, int ordine,
                      const QString& descrizione)
{
    return {{u"id"_s, id},
            {u"preventivo_id"_s, preventivoId},
            {u"listino_voce_id"_s, QJsonValue::Null},
            {u"ordine"_s, ordine},
            {u"descrizione"_s, descrizione},
            {u"unita_misura"_s, u"mq"_s},
            {u"quantita"_s, 10},
            {u"costo_unitario_materiale"_s, 5},
            {u"ore_manodopera_unitarie"_s, 0.5},
            {u"ricarico_percentuale"_s, QJsonValue::Null},
            {u"note"_s, QJsonValue::Null}};
}

// The quote's items become exactly `voci`.
void sostituisciVoci(demo::StoreDemo& store, const QString& preventivoId,
                     const QList<QJsonObject>& voci)
{
    // Items of other quotes are left alone. The new ones go at the end of the shared list, and a
    // later insert lands after them, so last() on the whole list finds it.
    store.preventivoVoci.removeIf([&preventivoId](const QJsonObject& v) {
        return v.value(u"preventivo_id").toString() == preventivoId;
    });
    store.preventivoVoci.append(voci);
}

// Items with these order keys, described "Voce A", "Voce B"… in the same order.
QList<QJsonObject> vociConOrdini(const QString& preventivoId, const QList<int>& ordini)
{
    // Ids are v-0, v-1 and so on, by position in the given list and not by key. The letter is
    // simply the character after 'A' by that offset: index 25 gives Z and index 26 already gives
    // '[', so long lists have distinct descriptions but not only letters.
    QList<QJsonObject> voci;
    for (int i = 0; i < ordini.size(); ++i)
        voci << nuovaVoce(preventivoId, u"v-%1"_s.arg(i), ordini.at(i),
                          u"Voce %1"_s.arg(QChar(u'A' + i)));
    return voci;
}

// Keeps "no markup" apart from a markup of zero: null becomes an empty optional and falls back to
// the quote's percentage, while 0 stays 0 and means sold at cost.
std::optional<double> numeroONull(const QJsonValue& valore)
{
    return valore.isDouble() ? std::optional<double>(valore.toDouble()) : std::nullopt;
}

// --- the dialog's fields -------------------------------------------------------------------

QLineEdit* riga(ModificaVoce& d, const char* nome)
{
    // Single-line fields only; the multi-line ones are found by area. The suffix is added here, so
    // callers pass the bare name. An unknown name gives null, which the callers do not check.
    return d.findChild<QLineEdit*>(QLatin1String(nome) + u"Campo"_s);
}

QPlainTextEdit* area(ModificaVoce& d, const char* nome)
{
    return d.findChild<QPlainTextEdit*>(QLatin1String(nome) + u"Campo"_s);
}

// Several tests fetch a data column with this same name, and the local variable then hides the
// function; there it has to be called as ::unita.
QComboBox* unita(ModificaVoce& d)
{
    return d.findChild<QComboBox*>(u"unitaVoceCampo"_s);
}

ui::Button* salva(ModificaVoce& d)
{
    return d.findChild<ui::Button*>(u"salvaVoce"_s);
}

// The label above the material field and the line under it, as read.
QString etichettaMateriale(ModificaVoce& d)
{
    // The search starts from the field's own parent, so a label belonging to another field of the
    // dialog cannot be picked up by mistake.
    return riga(d, "materialeVoce")
        ->parentWidget()
        ->findChild<QLabel*>(u"etichettaCampo"_s)
        ->text();
}

QString notaMateriale(ModificaVoce& d)
{
    // A hidden note reads as empty even if the label still holds text, since what matters is what
    // the user sees. Visibility is relative to the dialog, so the answer does not depend on the
    // dialog being open.
    const auto* nota = riga(d, "materialeVoce")->parentWidget()->findChild<QLabel*>(u"notaCampo"_s);
    return nota->isVisibleTo(&d) ? nota->text() : QString();
}

// Every text of the form, to see that nothing moved.
QStringList valoriModulo(ModificaVoce& d)
{
    // The order is description, quantity, material, hours, markup, note. The lists in
    // moduloDellaVoce_data and voceACorpo follow it position by position, so a change here must be
    // made there too.
    return {area(d, "descrizioneVoce")->toPlainText(), riga(d, "quantitaVoce")->text(),
            riga(d, "materialeVoce")->text(),          riga(d, "oreVoce")->text(),
            riga(d, "ricaricoVoce")->text(),           area(d, "noteVoce")->toPlainText()};
}

void scegli(QComboBox* combo, const QString& valore)
{
    // Looks the choice up by its stored value, not by its label. An empty string finds the "no
    // choice" entry, which is how statiDiAggiungi clears the selection.
    const int indice = combo->findData(valore);
    // A failed check here returns from this helper only, not from the test that called it, so the
    // test goes on with the selection unchanged but is already marked as failed.
    QVERIFY2(indice >= 0, qPrintable(valore));
    combo->setCurrentIndex(indice);
}

// The text is sent key by key, as a user would type it, so that whatever reacts to typing takes
// part. An empty text leaves the field cleared.
void scrivi(QLineEdit* campo, const QString& testo)
{
    campo->clear();
    QTest::keyClicks(campo, testo);
}

// The error panel of the dialog, when it shows one.
ui::ErroreRichiesta* erroreDi(ModificaVoce& d)
{
    // Null both when there is no such widget and when the one found is of another type, so a null
    // result can be read as "no error shown".
    return dynamic_cast<ui::ErroreRichiesta*>(d.findChild<QWidget*>(u"erroreVoce"_s));
}

// A cell that supplies no font counts as plain. Otherwise demi-bold or heavier is emphasis, so the
// exact weight can change without touching the tests.
bool enfatizzato(const QModelIndex& indice)
{
    const QVariant font = indice.data(Qt::FontRole);
    return font.isValid() && font.value<QFont>().weight() >= QFont::DemiBold;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the one with the same name. A failed check returns from the test function,
// and its Banco is cleaned up as it leaves scope.
class TstVoci : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so that widgets are built under the application's own style.
    void initTestCase() { ui::applicaAspetto(*qApp); }

    void intestazioni_data()
    {
        QTest::addColumn<QString>("preventivo");
        QTest::addColumn<bool>("modificabile");
        QTest::newRow("inviato") << u"pre-2"_s << true;
        QTest::newRow("bozza") << u"pre-3"_s << true;
        QTest::newRow("approvato") << u"pre-1"_s << false;
    }

    // The columns in order, the actions only while the quote can be edited; amounts to the
    // right; the insertion bar only while editable.
    void intestazioni()
    {
        QFETCH(QString, preventivo);
        QFETCH(bool, modificabile);
        Banco banco;
        banco.apri(preventivo);
        auto& m = banco.modello();

        QStringList attese{u"#"_s,          u"Descrizione"_s, u"Q.tà"_s,   u"Materiale"_s,
                           u"Manodopera"_s, u"Ricarico"_s,    u"Importo"_s};
        // The actions column has no visible title, so an editable quote has eight columns with an
        // empty last one and a locked quote has seven. Its name is given only through the
        // accessible role checked below.
        if (modificabile)
            attese << QString();
        QStringList lette;
        for (int c = 0; c < m.columnCount(); ++c)
            lette << m.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(lette, attese);
        if (modificabile)
            QCOMPARE(m.headerData(ModelloVoci::Azioni, Qt::Horizontal, Qt::AccessibleTextRole)
                         .toString(),
                     u"Azioni"_s);

        // Relies on the columns from Quantita to Importo being contiguous, positions 2 to 6. The
        // position, the description and the actions must not be aligned right, and header and cell
        // have to agree.
        for (int c = 0; c < m.columnCount(); ++c) {
            const bool destra = c >= ModelloVoci::Quantita && c <= ModelloVoci::Importo;
            const auto allineamento =
                m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            QCOMPARE(bool(allineamento & Qt::AlignRight), destra);
            QCOMPARE(bool(m.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                          Qt::AlignRight),
                     destra);
        }
        // Capitals come from the font, not from the text: the header strings compared above stay
        // in mixed case, and that is also the text other readers of the model receive.
        for (int c = 0; c < m.columnCount(); ++c)
            QCOMPARE(m.headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().capitalization(),
                     QFont::AllUppercase);

        const int righe = m.rowCount();
        // The bench finds no action widgets at all on a locked quote; they are absent from view,
        // not merely disabled.
        QCOMPARE(banco.righeConAzioni(), modificabile ? righe : 0);
        QCOMPARE(banco.bottone(u"Elimina "_s + banco.cella(0, ModelloVoci::Descrizione)) != nullptr,
                 modificabile);
        QCOMPARE(banco.barra().isVisibleTo(&banco.card()), modificabile);
    }

    void righeDelDataset_data()
    {
        QTest::addColumn<QString>("preventivo");
        for (const char* id : {"pre-1", "pre-2", "pre-3", "pre-4"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }

    // Every row of a dataset quote: position, description and note as stored, figures by the
    // quote calculation with the quote's own parameters.
    void righeDelDataset()
    {
        QFETCH(QString, preventivo);
        Banco banco;
        // Quote and items are taken straight from the store, so the expected values do not pass
        // through the reading code that the card depends on.
        const QJsonObject p = preventivoDi(banco.store(), preventivo);
        const QList<QJsonObject> voci = vociDi(banco.store(), preventivo);
        banco.apri(preventivo);
        // Four doubles filled by position: hourly cost, markup, discount, VAT rate. Swapping two
        // of them would still compile.
        const ParametriPreventivo parametri{p.value(u"costo_orario_manodopera").toDouble(),
                                            p.value(u"ricarico_percentuale").toDouble(),
                                            p.value(u"sconto_percentuale").toDouble(),
                                            p.value(u"aliquota_iva").toDouble()};

        // Holds for quotes with at least one item; an empty quote has one row for the invitation.
        // It also guards the row indexes used in the loop.
        QCOMPARE(banco.modello().rowCount(), voci.size());
        for (int r = 0; r < voci.size(); ++r) {
            const QJsonObject& v = voci.at(r);
            // Also positional: quantity, unit material cost, unit hours, own markup or none.
            const VoceCalcolabile calcolabile{v.value(u"quantita").toDouble(),
                                              v.value(u"costo_unitario_materiale").toDouble(),
                                              v.value(u"ore_manodopera_unitarie").toDouble(),
                                              numeroONull(v.value(u"ricarico_percentuale"))};
            // The expected amounts come from the calculation function and not from literals, so
            // this test covers every dataset row, while figure below pins the arithmetic with
            // fixed numbers.
            const TotaliVoce t = calcolaVoce(calcolabile, parametri);
            // The detail under labour is the total for the row, not the hours per unit: 12.5 units
            // at 0.6 hours read "(7,5 h)".
            const QString ore =
                u"(%1 h)"_s.arg(numero(calcolabile.quantita * calcolabile.oreManodoperaUnitarie));
            const UnitaMisura u =
                daTestoOPredefinito<UnitaMisura>(v.value(u"unita_misura").toString());
            // The cell shows the markup in force, that is the item's own or, failing that, the
            // quote's. Comparing whole lists keeps the ten values in step, so the order must match
            // the list read below.
            const QStringList attese{QString::number(r + 1),
                                     v.value(u"descrizione").toString(),
                                     v.value(u"note").toString(),
                                     numero(calcolabile.quantita),
                                     etichettaUnita(u),
                                     euro(t.costoMateriale),
                                     euro(t.costoManodopera),
                                     ore,
                                     percentuale(calcolabile.ricaricoPercentuale.value_or(
                                         parametri.ricaricoPercentuale)),
                                     euro(t.importo)};
            const QStringList lette{
                banco.cella(r, ModelloVoci::Posizione),
                banco.cella(r, ModelloVoci::Descrizione),
                banco.cella(r, ModelloVoci::Descrizione, ModelloVoci::RuoloDettaglio),
                banco.cella(r, ModelloVoci::Quantita),
                banco.cella(r, ModelloVoci::Quantita, ModelloVoci::RuoloDettaglio),
                banco.cella(r, ModelloVoci::Materiale),
                banco.cella(r, ModelloVoci::Manodopera),
                banco.cella(r, ModelloVoci::Manodopera, ModelloVoci::RuoloDettaglio),
                banco.cella(r, ModelloVoci::Ricarico),
                banco.cella(r, ModelloVoci::Importo)};
            QCOMPARE(lette, attese);
        }
    }

    void figure_data()
    {
        QTest::addColumn<QString>("unita");
        QTest::addColumn<double>("quantita");
        QTest::addColumn<double>("materiale");
        QTest::addColumn<double>("ore");
        QTest::addColumn<QVariant>("ricarico");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<bool>("proprio");
        // Quote pre-2: 35 €/h, markup 20 %.
        QTest::newRow("mq, ricarico del preventivo")
            << u"mq"_s << 12.5 << 18.40 << 0.6 << QVariant()
            << QStringList{u"12,5"_s,
                           u"m²"_s,
                           u"230,00"_s + EURO_SPAZIO,
                           u"262,50"_s + EURO_SPAZIO,
                           u"(7,5 h)"_s,
                           u"20%"_s,
                           u"591,00"_s + EURO_SPAZIO}
            << false;
        // With no material, 3 × 1.5 = 4.5 hours at 35 €/h make 157.50, and the item's own 30 %
        // replaces the quote's 20 % rather than adding to it: 157.50 × 1.30 = 204.75.
        QTest::newRow("cad, ricarico proprio") << u"cad"_s << 3.0 << 0.0 << 1.5 << QVariant(30.0)
                                               << QStringList{u"3"_s,
                                                              u"n."_s,
                                                              u"0,00"_s + EURO_SPAZIO,
                                                              u"157,50"_s + EURO_SPAZIO,
                                                              u"(4,5 h)"_s,
                                                              u"30%"_s,
                                                              u"204,75"_s + EURO_SPAZIO}
                                               << true;
        // An own markup of zero is still the item's own: the amount stays at 450.00 instead of
        // rising to 540.00 with the quote's 20 %, and the cell is emphasised.
        QTest::newRow("a corpo, venduta a costo")
            << u"corpo"_s << 1.0 << 450.0 << 0.0 << QVariant(0.0)
            << QStringList{u"1"_s,
                           u"a corpo"_s,
                           u"450,00"_s + EURO_SPAZIO,
                           u"0,00"_s + EURO_SPAZIO,
                           u"(0 h)"_s,
                           u"0%"_s,
                           u"450,00"_s + EURO_SPAZIO}
            << true;
    }

    // One row's cells, and the markup told apart: the item's own in emphasis and accent colour,
    // the quote's one plain and muted.
    void figure()
    {
        QFETCH(QString, unita);
        QFETCH(double, quantita);
        QFETCH(double, materiale);
        QFETCH(double, ore);
        QFETCH(QVariant, ricarico);
        QFETCH(QStringList, attese);
        QFETCH(bool, proprio);
        Banco banco;
        QJsonObject voce = nuovaVoce(u"pre-2"_s, u"v-1"_s, 1, u"Prova"_s);
        voce[u"unita_misura"_s] = unita;
        voce[u"quantita"_s] = quantita;
        voce[u"costo_unitario_materiale"_s] = materiale;
        voce[u"ore_manodopera_unitarie"_s] = ore;
        // An invalid QVariant in the data row stands for "no own markup" and has to become JSON
        // null. Converting it directly would give 0, which is a different case.
        voce[u"ricarico_percentuale"_s] =
            ricarico.isValid() ? QJsonValue(ricarico.toDouble()) : QJsonValue(QJsonValue::Null);
        sostituisciVoci(banco.store(), u"pre-2"_s, {voce});
        banco.apri(u"pre-2"_s);

        const QStringList lette{
            banco.cella(0, ModelloVoci::Quantita),
            banco.cella(0, ModelloVoci::Quantita, ModelloVoci::RuoloDettaglio),
            banco.cella(0, ModelloVoci::Materiale),
            banco.cella(0, ModelloVoci::Manodopera),
            banco.cella(0, ModelloVoci::Manodopera, ModelloVoci::RuoloDettaglio),
            banco.cella(0, ModelloVoci::Ricarico),
            banco.cella(0, ModelloVoci::Importo)};
        QCOMPARE(lette, attese);

        const QModelIndex cellaRicarico = banco.modello().index(0, ModelloVoci::Ricarico);
        QCOMPARE(cellaRicarico.data(Qt::ForegroundRole).value<QColor>(),
                 proprio ? ui::CANTIERE_700 : ui::CEMENTO_500);
        QCOMPARE(enfatizzato(cellaRicarico), proprio);
        // The amount is emphasised in each of the data rows, whichever markup applies.
        QVERIFY(enfatizzato(banco.modello().index(0, ModelloVoci::Importo)));
    }

    // A quote without items: one row across the table with the invitation.
    void senzaVoci()
    {
        Banco banco;
        sostituisciVoci(banco.store(), u"pre-3"_s, {});
        banco.apri(u"pre-3"_s);
        auto& m = banco.modello();
        // The invitation occupies a model row of its own, so code that counts items must ask
        // vuota() and not rely on rowCount().
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(banco.cella(0, 0),
                 u"Nessuna voce. Aggiungine una dal listino o una lavorazione a corpo."_s);
        // The span is compared with the full column count, so the row must also cover the actions
        // column that an editable quote has.
        QCOMPARE(banco.tabella().columnSpan(0, 0), m.columnCount());
        QCOMPARE(banco.righeConAzioni(), 0);
        // The invitation tells the user to add something, so the bar must stay available even with
        // no items.
        QVERIFY(banco.barra().isVisibleTo(&banco.card()));
    }

    // The price-list select: the empty choice first, then "code — description" in the order
    // of the answer (the demonstration backend answers in list order).
    void opzioniListino()
    {
        Banco banco;
        QStringList attese{u"Seleziona una voce…"_s};
        for (const auto& v : std::as_const(banco.store().listino))
            attese << v.value(u"codice").toString() + u" — "_s + v.value(u"descrizione").toString();

        banco.apri(u"pre-3"_s);
        auto* combo = banco.barra().listino()->campo();
        // The price list can arrive later than the quote that apri waited for, so the number of
        // entries has to be awaited before the texts are read.
        QTRY_COMPARE(combo->count(), attese.size());
        QStringList lette;
        for (int i = 0; i < combo->count(); ++i)
            lette << combo->itemText(i);
        QCOMPARE(lette, attese);
        QCOMPARE(banco.barra().quantita()->testo(), u"1"_s);
    }

    void inserimentoDalListino_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<double>("quantita");
        // Zero, blank and unreadable text fall back to 1, but a negative number is kept as typed.
        // The fallback replaces a missing or null quantity; it does not enforce a positive one.
        QTest::newRow("zero") << u"0"_s << 1.0;
        QTest::newRow("vuota") << QString() << 1.0;
        QTest::newRow("lettere") << u"abc"_s << 1.0;
        QTest::newRow("virgola") << u"2,5"_s << 2.5;
        QTest::newRow("intera") << u"4"_s << 4.0;
        QTest::newRow("negativa") << u"-2"_s << -2.0;
    }

    // A copy of the chosen entry with the quantity typed; afterwards the bar starts over.
    void inserimentoDalListino()
    {
        QFETCH(QString, testo);
        QFETCH(double, quantita);
        Banco banco;
        banco.apri(u"pre-3"_s);
        // Besides being the count to exceed by one, this is the row index of the new item, since
        // the rows already there occupy 0 to prima - 1.
        const int prima = static_cast<int>(vociDi(banco.store(), u"pre-3"_s).size());
        auto& barra = banco.barra();
        // More than one entry means that the price list has arrived; before that lis-13 cannot be
        // chosen.
        QTRY_VERIFY(barra.listino()->campo()->count() > 1);
        scegli(barra.listino()->campo(), u"lis-13"_s);
        scrivi(barra.quantita()->campo(), testo);
        barra.aggiungi()->click();

        QTRY_COMPARE(banco.modello().rowCount(), prima + 1);
        // The last by order key is the new item because an insert takes a key greater than those
        // present.
        const QJsonObject nuova = vociDi(banco.store(), u"pre-3"_s).last();
        // Taken by position, the thirteenth entry; the next line checks that it really is lis-13,
        // so a reordered dataset fails there and not in the field comparisons.
        const QJsonObject entrata = banco.store().listino.at(12);
        QCOMPARE(entrata.value(u"id").toString(), u"lis-13"_s);
        QCOMPARE(nuova.value(u"quantita").toDouble(), quantita);
        QCOMPARE(nuova.value(u"listino_voce_id").toString(), u"lis-13"_s);
        for (const char* campo :
             {"descrizione", "unita_misura", "costo_unitario_materiale", "ore_manodopera_unitarie"})
            QCOMPARE(nuova.value(QLatin1String(campo)), entrata.value(QLatin1String(campo)));
        // The markup is not copied or frozen at insertion: it stays null, so the item follows the
        // quote's percentage.
        QVERIFY(nuova.value(u"ricarico_percentuale").isNull());
        QVERIFY(nuova.value(u"note").isNull());
        QCOMPARE(banco.cella(prima, ModelloVoci::Descrizione),
                 entrata.value(u"descrizione").toString());

        // Awaited separately, because the bar may start over at a different moment from the
        // arrival of the new row. With the choice gone, the button is disabled again.
        QTRY_VERIFY(barra.scelta().isEmpty());
        QCOMPARE(barra.quantita()->testo(), u"1"_s);
        QVERIFY(!barra.aggiungi()->isEnabled());
    }

    void ordineDellaNuovaVoce_data()
    {
        QTest::addColumn<QList<int>>("ordini");
        QTest::addColumn<int>("atteso");
        // The gap tells the greatest key from the number of items: 7 + 1 = 8, where counting would
        // give 4.
        QTest::newRow("con un salto") << QList<int>{1, 2, 7} << 8;
        QTest::newRow("senza voci") << QList<int>{} << 1;
        // The greatest key is -1 and one past it is 0, which is raised to the minimum of 1.
        QTest::newRow("negativi") << QList<int>{-4, -1} << 1;
        QTest::newRow("uguali") << QList<int>{3, 3} << 4;
    }

    // One past the greatest key, never below 1, for both kinds of insert.
    void ordineDellaNuovaVoce()
    {
        QFETCH(QList<int>, ordini);
        QFETCH(int, atteso);
        // Each kind of insert gets its own bench, so the second does not see the item added by the
        // first.
        for (const bool aCorpo : {false, true}) {
            Banco banco;
            sostituisciVoci(banco.store(), u"pre-3"_s, vociConOrdini(u"pre-3"_s, ordini));
            banco.apri(u"pre-3"_s);
            auto& barra = banco.barra();
            if (aCorpo) {
                barra.aCorpo()->click();
            } else {
                QTRY_VERIFY(barra.listino()->campo()->count() > 1);
                scegli(barra.listino()->campo(), u"lis-1"_s);
                barra.aggiungi()->click();
            }
            QTRY_COMPARE(vociDi(banco.store(), u"pre-3"_s).size(), ordini.size() + 1);
            // A copy of the whole list in store order, whose last element is the most recent
            // insert whatever its key. Sorting by key would hide a wrong one.
            const auto voci = banco.store().preventivoVoci;
            QCOMPARE(voci.last().value(u"ordine").toInt(), atteso);
            // The store can hold the item before the bar has finished. Waiting here lets the work
            // end before the bench is torn down.
            QTRY_VERIFY(!barra.aggiungi()->inCaricamento() && !barra.aCorpo()->inCaricamento());
        }
    }

    // "Aggiungi" waits for a choice and is busy while its insert runs.
    void statiDiAggiungi()
    {
        Banco banco;
        banco.apri(u"pre-3"_s);
        auto& barra = banco.barra();
        auto* combo = barra.listino()->campo();
        QTRY_VERIFY(combo->count() > 1);
        QVERIFY(!barra.aggiungi()->isEnabled());
        scegli(combo, u"lis-2"_s);
        QVERIFY(barra.aggiungi()->isEnabled());
        scegli(combo, QString());
        QVERIFY(!barra.aggiungi()->isEnabled());

        scegli(combo, u"lis-2"_s);
        barra.aggiungi()->click();
        // Checked before events run again, so the busy state must be set within the click itself.
        // Otherwise a quick second click could send another insert.
        QVERIFY(barra.aggiungi()->inCaricamento());
        QVERIFY(!barra.aCorpo()->inCaricamento());
        QTRY_VERIFY(!barra.aggiungi()->inCaricamento());
        QCOMPARE(banco.conteggio(u"AggiungiVoce"_s), 1);
    }

    // "Aggiungi" pressed from the keyboard: while it works and afterwards the keyboard stays in
    // the bar, ready for the next entry, and never lands on "Voce a corpo", where the next key
    // would insert a lump-sum item.
    void fuocoDopoAggiungi()
    {
        Banco banco;
        banco.apri(u"pre-3"_s);
        auto& barra = banco.barra();
        auto* combo = barra.listino()->campo();
        QTRY_VERIFY(combo->count() > 1);
        // Widgets hold the keyboard focus only in an active window, so without this wait the focus
        // checks would fail for reasons unrelated to the bar.
        banco.ospite->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(banco.ospite.get()));
        scegli(combo, u"lis-2"_s);
        barra.aggiungi()->setFocus(Qt::TabFocusReason);
        QVERIFY(barra.aggiungi()->hasFocus());
        const int prima = banco.modello().rowCount();

        QTest::keyClick(barra.aggiungi(), Qt::Key_Space);
        QVERIFY(barra.aggiungi()->inCaricamento());
        // Reads the focus afresh at each call. A null focus fails too, and "Voce a corpo" is
        // deliberately not among the accepted widgets.
        const auto nellaBarra = [&barra] {
            const QWidget* fuoco = QApplication::focusWidget();
            return fuoco == barra.listino()->campo() || fuoco == barra.quantita()->campo() ||
                   fuoco == barra.aggiungi();
        };
        // Qt moves the focus on to the next widget when the one holding it is disabled, which is
        // how it could reach the neighbouring button. This checks the moment the work starts.
        QVERIFY(nellaBarra());
        QTRY_COMPARE(banco.modello().rowCount(), prima + 1);
        QTRY_VERIFY(!barra.aggiungi()->inCaricamento());
        // Checked again at the end, because resetting the bar disables "Aggiungi" a second time.
        QVERIFY(nellaBarra());
    }

    // A blank lump-sum item, then the dialog on it, read afresh from the backend.
    void voceACorpo()
    {
        Banco banco;
        banco.apri(u"pre-3"_s);
        auto& barra = banco.barra();
        auto& dialogo = banco.dialogo();
        barra.aCorpo()->click();
        QVERIFY(barra.aCorpo()->inCaricamento());
        QTRY_VERIFY(dialogo.isVisible());
        // Not awaited: by the time the dialog is on screen the button must already be out of its
        // busy state.
        QVERIFY(!barra.aCorpo()->inCaricamento());

        const QJsonObject nuova = banco.store().preventivoVoci.last();
        QCOMPARE(nuova.value(u"preventivo_id").toString(), u"pre-3"_s);
        QCOMPARE(nuova.value(u"descrizione").toString(),
                 u"Nuova lavorazione (descrivi il lavoro)"_s);
        QCOMPARE(nuova.value(u"unita_misura").toString(), u"corpo"_s);
        QCOMPARE(nuova.value(u"quantita").toDouble(), 1.0);
        QCOMPARE(nuova.value(u"costo_unitario_materiale").toDouble(), 0.0);
        QCOMPARE(nuova.value(u"ore_manodopera_unitarie").toDouble(), 0.0);
        for (const char* campo : {"listino_voce_id", "ricarico_percentuale", "note"})
            QVERIFY2(nuova.value(QLatin1String(campo)).isNull(), campo);

        // The dialog must hold an item before its id is compared. That id is the one given by the
        // store, which shows that the dialog is on the inserted item and not on a local draft.
        QVERIFY(dialogo.voce());
        QCOMPARE(dialogo.voce()->id, nuova.value(u"id").toString());
        // The blank markup matters: shown as "0" it would be saved as an own markup of zero, and
        // the item would stop following the quote.
        QCOMPARE(valoriModulo(dialogo),
                 (QStringList{u"Nuova lavorazione (descrivi il lavoro)"_s, u"1"_s, u"0"_s, u"0"_s,
                              QString(), QString()}));
        QCOMPARE(unita(dialogo)->currentData().toString(), u"corpo"_s);
        QCOMPARE(etichettaMateriale(dialogo), u"Importo a corpo / materiale (€)"_s);
        VERIFICA_ACCESSIBILE(&dialogo);
        // Besides the cache's own refresh, one more read of the quote found the new item.
        QCOMPARE(banco.modello().rowCount(), 3);
        // A lower bound, because the number of refreshes made by the cache is not part of what is
        // being tested.
        QVERIFY(banco.conteggio(u"DettaglioPreventivo"_s) >= 3);
    }

    void moduloDellaVoce_data()
    {
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QStringList>("valori");
        QTest::addColumn<QString>("unita");
        // Numbers appear as a user would type them: decimal comma, no trailing zeros, no unit or
        // percent sign.
        QTest::newRow("ricarico proprio e nota")
            << u"pv-8"_s << QStringList{u"Serramento in PVC con vetrocamera basso-emissivo"_s,
                                        u"42"_s,
                                        u"315"_s,
                                        u"1,6"_s,
                                        u"12"_s,
                                        u"Ricarico ridotto: fornitura a listino convenzionato."_s}
            << u"mq"_s;
        QTest::newRow("senza ricarico né nota")
            << u"pv-9"_s << QStringList{u"Battiscopa in legno verniciato"_s,
                                        u"210"_s,
                                        u"7,2"_s,
                                        u"0,15"_s,
                                        QString(),
                                        QString()}
            << u"ml"_s;
    }

    // The pencil fills the form from the item as read.
    void moduloDellaVoce()
    {
        QFETCH(QString, voce);
        QFETCH(QStringList, valori);
        QFETCH(QString, unita);
        Banco banco;
        banco.apri(u"pre-2"_s);
        auto& dialogo = banco.dialogo();
        // The dialog is a lasting child of the card and exists while closed, so the reference
        // taken above stays valid when it opens.
        QVERIFY(!dialogo.isVisible());
        banco.bottone(u"Modifica "_s + valori.first())->click();
        // No waiting here: the form is filled from the item already in the table, without another
        // read.
        QVERIFY(dialogo.isVisible());
        QCOMPARE(dialogo.voce()->id, voce);
        QCOMPARE(valoriModulo(dialogo), valori);
        QCOMPARE(::unita(dialogo)->currentData().toString(), unita);
        QCOMPARE(erroreDi(dialogo), nullptr);
    }

    // The seven units, each with its printed label.
    void opzioniUnita()
    {
        Banco banco;
        banco.apri(u"pre-2"_s);
        // The units can be read without opening the dialog, since they do not depend on the item.
        auto* combo = unita(banco.dialogo());
        QStringList lette;
        for (int i = 0; i < combo->count(); ++i)
            lette << combo->itemText(i);
        QCOMPARE(lette, (QStringList{u"mq (m²)"_s, u"ml (m)"_s, u"mc (m³)"_s, u"kg (kg)"_s,
                                     u"cad (n.)"_s, u"ora (h)"_s, u"corpo (a corpo)"_s}));
    }

    // Choosing corpo retitles the material field and explains it; no value moves.
    void unitaACorpo()
    {
        Banco banco;
        banco.apri(u"pre-2"_s);
        auto& dialogo = banco.dialogo();
        banco.bottone(u"Modifica "_s + banco.cella(0, ModelloVoci::Descrizione))->click();
        QCOMPARE(etichettaMateriale(dialogo), u"Costo materiale unitario (€)"_s);
        QCOMPARE(notaMateriale(dialogo), QString());
        // Snapshot of the whole form, compared after each change of unit. The note only suggests
        // quantity 1; nothing is written into the field on the user's behalf.
        const QStringList valori = valoriModulo(dialogo);

        scegli(unita(dialogo), u"corpo"_s);
        QCOMPARE(etichettaMateriale(dialogo), u"Importo a corpo / materiale (€)"_s);
        QCOMPARE(notaMateriale(dialogo),
                 u"Per lavori a corpo: metti quantità 1 e qui il prezzo totale della voce."_s);
        // The accessible name has to follow the new title, or a screen reader would go on
        // announcing a unit cost.
        QCOMPARE(riga(dialogo, "materialeVoce")->accessibleName(),
                 u"Importo a corpo / materiale (€)"_s);
        QCOMPARE(valoriModulo(dialogo), valori);

        // Going back matters as much as going in: the title and the note of corpo must not linger.
        scegli(unita(dialogo), u"kg"_s);
        QCOMPARE(etichettaMateriale(dialogo), u"Costo materiale unitario (€)"_s);
        QCOMPARE(notaMateriale(dialogo), QString());
        QCOMPARE(valoriModulo(dialogo), valori);
    }

    void salvataggio_data()
    {
        QTest::addColumn<QStringList>("testi");
        QTest::addColumn<QString>("unita");
        QTest::addColumn<QJsonObject>("salvata");
        QTest::addColumn<QString>("ricaricoMostrato");
        QTest::addColumn<bool>("proprio");
        // Texts: description, quantity, material, hours, markup, note. Quote pre-2: markup 20 %.
        QTest::newRow("valori con la virgola")
            << QStringList{u"  Serramento rinforzato  "_s, u"2,5"_s, u"18,40"_s, u"0,6"_s, u"30"_s,
                           u"  Vetro antisfondamento.  "_s}
            << u"mc"_s
            << QJsonObject{{u"descrizione"_s, u"Serramento rinforzato"_s},
                           {u"unita_misura"_s, u"mc"_s},
                           {u"quantita"_s, 2.5},
                           {u"costo_unitario_materiale"_s, 18.4},
                           {u"ore_manodopera_unitarie"_s, 0.6},
                           {u"ricarico_percentuale"_s, 30},
                           {u"note"_s, u"Vetro antisfondamento."_s}}
            << u"30%"_s << true;
        // A markup made of spaces counts as blank and is stored as null, so the row returns to the
        // quote's 20 %. The blank note becomes null as well, not an empty string.
        QTest::newRow("ricarico svuotato")
            << QStringList{u"Serramento"_s, u"42"_s, u"315"_s, u"1,6"_s, u"   "_s, u"  "_s}
            << u"mq"_s
            << QJsonObject{{u"descrizione"_s, u"Serramento"_s},
                           {u"unita_misura"_s, u"mq"_s},
                           {u"quantita"_s, 42},
                           {u"costo_unitario_materiale"_s, 315},
                           {u"ore_manodopera_unitarie"_s, 1.6},
                           {u"ricarico_percentuale"_s, QJsonValue::Null},
                           {u"note"_s, QJsonValue::Null}}
            << u"20%"_s << false;
        // Unreadable numbers are saved as 0, unlike the quantity in the insertion bar, which falls
        // back to 1. "1.234,5" is unreadable too, because of the thousands dot. "molto" is not
        // blank, so it gives an own markup of 0 % and not null.
        QTest::newRow("testi che non sono numeri")
            << QStringList{u"Serramento"_s, u"abc"_s,   QString(),
                           u"1.234,5"_s,    u"molto"_s, QString()}
            << u"corpo"_s
            << QJsonObject{{u"descrizione"_s, u"Serramento"_s},
                           {u"unita_misura"_s, u"corpo"_s},
                           {u"quantita"_s, 0},
                           {u"costo_unitario_materiale"_s, 0},
                           {u"ore_manodopera_unitarie"_s, 0},
                           {u"ricarico_percentuale"_s, 0},
                           {u"note"_s, QJsonValue::Null}}
            << u"0%"_s << true;
        // Spaces around the zero are ignored, and the result is an own markup of zero, not a
        // missing one.
        QTest::newRow("venduta a costo")
            << QStringList{u"Serramento"_s, u"1"_s, u"10"_s, u"0"_s, u" 0 "_s, QString()}
            << u"cad"_s
            << QJsonObject{{u"descrizione"_s, u"Serramento"_s},
                           {u"unita_misura"_s, u"cad"_s},
                           {u"quantita"_s, 1},
                           {u"costo_unitario_materiale"_s, 10},
                           {u"ore_manodopera_unitarie"_s, 0},
                           {u"ricarico_percentuale"_s, 0},
                           {u"note"_s, QJsonValue::Null}}
            << u"0%"_s << true;
    }

    // "Salva" sends the form converted, closes the dialog, and the row shows the new values.
    void salvataggio()
    {
        QFETCH(QStringList, testi);
        QFETCH(QString, unita);
        QFETCH(QJsonObject, salvata);
        QFETCH(QString, ricaricoMostrato);
        QFETCH(bool, proprio);
        Banco banco;
        banco.apri(u"pre-2"_s);
        auto& dialogo = banco.dialogo();
        // This item starts with its own markup and a note, so the rows that blank them test a real
        // removal and not a field that was already empty.
        banco.bottone(u"Modifica Serramento in PVC con vetrocamera basso-emissivo"_s)->click();
        area(dialogo, "descrizioneVoce")->setPlainText(testi.at(0));
        scegli(::unita(dialogo), unita);
        scrivi(riga(dialogo, "quantitaVoce"), testi.at(1));
        scrivi(riga(dialogo, "materialeVoce"), testi.at(2));
        scrivi(riga(dialogo, "oreVoce"), testi.at(3));
        scrivi(riga(dialogo, "ricaricoVoce"), testi.at(4));
        area(dialogo, "noteVoce")->setPlainText(testi.at(5));
        salva(dialogo)->click();
        QVERIFY(salva(dialogo)->inCaricamento());
        QTRY_VERIFY(!dialogo.isVisible());

        const QJsonObject voce = *voceDi(banco.store(), u"pv-8"_s);
        // Only the fields listed in the data row are compared; anything else stored with the item
        // is outside this check.
        for (auto it = salvata.begin(); it != salvata.end(); ++it)
            QVERIFY2(voce.value(it.key()) == it.value(), qPrintable(it.key()));
        // pv-8 is the fourth item of pre-2. Saving does not touch its order key, so the row stays
        // where it was.
        const int posizione = 3;
        // The dialog closes before the table is necessarily up to date, so the new text is
        // awaited. The other cells come from the same read and can then be checked at once.
        QTRY_COMPARE(banco.cella(posizione, ModelloVoci::Descrizione),
                     salvata[u"descrizione"].toString());
        QCOMPARE(banco.cella(posizione, ModelloVoci::Ricarico), ricaricoMostrato);
        const QModelIndex cella = banco.modello().index(posizione, ModelloVoci::Ricarico);
        QCOMPARE(cella.data(Qt::ForegroundRole).value<QColor>(),
                 proprio ? ui::CANTIERE_700 : ui::CEMENTO_500);
        QCOMPARE(enfatizzato(cella), proprio);
    }

    void salvaSoloConDescrizione_data()
    {
        QTest::addColumn<QString>("descrizione");
        QTest::addColumn<bool>("abilitato");
        QTest::newRow("vuota") << QString() << false;
        QTest::newRow("spazi") << u"   "_s << false;
        // Line breaks and tabs count as blank too, which matters because this field accepts
        // several lines.
        QTest::newRow("a capo e tabulazioni") << u"\n\t \n"_s << false;
        QTest::newRow("una lettera tra spazi") << u"  x "_s << true;
    }

    void salvaSoloConDescrizione()
    {
        QFETCH(QString, descrizione);
        QFETCH(bool, abilitato);
        Banco banco;
        banco.apri(u"pre-2"_s);
        auto& dialogo = banco.dialogo();
        banco.bottone(u"Modifica "_s + banco.cella(1, ModelloVoci::Descrizione))->click();
        QVERIFY(salva(dialogo)->isEnabled());
        area(dialogo, "descrizioneVoce")->setPlainText(descrizione);
        QCOMPARE(salva(dialogo)->isEnabled(), abilitato);
        // Clicking a disabled button does nothing, so in the blank cases this proves that no save
        // starts.
        salva(dialogo)->click();
        QCOMPARE(salva(dialogo)->inCaricamento(), abilitato);
        // One line for both outcomes: with a valid description it waits for the dialog to close;
        // with a blank one the dialog is already in the expected state, and the count below shows
        // that nothing was sent.
        QTRY_COMPARE(dialogo.isVisible(), !abilitato);
        QCOMPARE(banco.conteggio(u"AggiornaVoce"_s), abilitato ? 1 : 0);
    }

    // A refused save: the error on top, the dialog open with what was typed; opening the dialog
    // again forgets the error.
    void salvataggioRifiutato()
    {
        Banco banco;
        // Only the update is refused; the reads still work, so the card opens normally.
        banco.spia->rifiutate << u"AggiornaVoce"_s;
        banco.apri(u"pre-2"_s);
        auto& dialogo = banco.dialogo();
        const QString descrizione = banco.cella(0, ModelloVoci::Descrizione);
        banco.bottone(u"Modifica "_s + descrizione)->click();
        area(dialogo, "descrizioneVoce")->setPlainText(u"Testo nuovo"_s);
        scrivi(riga(dialogo, "quantitaVoce"), u"7,5"_s);
        salva(dialogo)->click();

        QTRY_VERIFY(erroreDi(dialogo) != nullptr);
        const auto* errore = erroreDi(dialogo);
        QVERIFY(errore->isVisible());
        // The backend's own message must reach the user unchanged, not be replaced by a generic
        // one.
        QCOMPARE(errore->testo(), banco.spia->messaggioRifiuto);
        QVERIFY(dialogo.isVisible());
        QCOMPARE(area(dialogo, "descrizioneVoce")->toPlainText(), u"Testo nuovo"_s);
        QCOMPARE(riga(dialogo, "quantitaVoce")->text(), u"7,5"_s);
        QVERIFY(!salva(dialogo)->inCaricamento());
        // The user must be able to try again at once with the text still in place.
        QVERIFY(salva(dialogo)->isEnabled());
        QCOMPARE(banco.cella(0, ModelloVoci::Descrizione), descrizione);

        ui::Button* annulla = nullptr;
        VERIFICA_UNICO(annulla, dialogo, u"annullaVoce"_s);
        annulla->click();
        banco.bottone(u"Modifica "_s + descrizione)->click();
        QCOMPARE(erroreDi(dialogo), nullptr);
        // Reopening fills the form from the item as stored, so the text of the refused attempt is
        // dropped together with the error.
        QCOMPARE(area(dialogo, "descrizioneVoce")->toPlainText(), descrizione);
    }

    void chiusuraSenzaSalvare_data()
    {
        QTest::addColumn<QString>("come");
        QTest::newRow("Annulla") << u"annulla"_s;
        QTest::newRow("croce") << u"croce"_s;
        QTest::newRow("Esc") << u"esc"_s;
    }

    void chiusuraSenzaSalvare()
    {
        QFETCH(QString, come);
        Banco banco;
        banco.apri(u"pre-2"_s);
        auto& dialogo = banco.dialogo();
        // Copy of the stored item, compared as a whole at the end, so that any field changed by
        // closing would show.
        const QJsonObject prima = *voceDi(banco.store(), u"pv-5"_s);
        banco.bottone(u"Modifica "_s + prima.value(u"descrizione").toString())->click();
        auto* descrizione = area(dialogo, "descrizioneVoce");
        descrizione->setPlainText(u"Mai salvata"_s);
        // Stays null for the Esc case, and that is what selects the key press below.
        QAbstractButton* chiudi = nullptr;
        if (come == u"annulla")
            VERIFICA_UNICO(chiudi, dialogo, u"annullaVoce"_s);
        else if (come == u"croce")
            VERIFICA_UNICO(chiudi, dialogo, u"chiudiModal"_s);
        if (chiudi)
            chiudi->click();
        else
            QTest::keyClick(descrizione, Qt::Key_Escape);
        QVERIFY(!dialogo.isVisible());
        // A closed dialog must also let go of its item, not merely hide.
        QVERIFY(!dialogo.voce());
        QCOMPARE(banco.conteggio(u"AggiornaVoce"_s), 0);
        QCOMPARE(*voceDi(banco.store(), u"pv-5"_s), prima);
    }

    void abilitazioneSpostamenti_data()
    {
        QTest::addColumn<int>("voci");
        // A single row is both first and last, so neither move is enabled.
        QTest::newRow("una") << 1;
        QTest::newRow("tre") << 3;
    }

    // Up on all rows but the first, down on all but the last; edit and delete always.
    void abilitazioneSpostamenti()
    {
        QFETCH(int, voci);
        Banco banco;
        QList<int> ordini;
        for (int i = 1; i <= voci; ++i)
            ordini << i;
        sostituisciVoci(banco.store(), u"pre-3"_s, vociConOrdini(u"pre-3"_s, ordini));
        banco.apri(u"pre-3"_s);
        for (int r = 0; r < voci; ++r) {
            const QString descrizione = banco.cella(r, ModelloVoci::Descrizione);
            QCOMPARE(banco.bottone(u"Sposta su "_s + descrizione)->isEnabled(), r > 0);
            QCOMPARE(banco.bottone(u"Sposta giù "_s + descrizione)->isEnabled(), r < voci - 1);
            QVERIFY(banco.bottone(u"Modifica "_s + descrizione)->isEnabled());
            QVERIFY(banco.bottone(u"Elimina "_s + descrizione)->isEnabled());
        }
    }

    // A screen reader reaches each row's four actions inside the table, by name, and presses
    // them; from an action, the way up leads back through its cell to the table.
    void azioniNellAlberoAccessibile()
    {
        Banco banco;
        banco.apri(u"pre-2"_s);
        const QStringList descrizioni = banco.descrizioni();
        QVERIFY(descrizioni.size() >= 2);

        // The interfaces belong to Qt's accessibility cache, so the test stores plain pointers and
        // does not delete them.
        QAccessibleInterface* tabella = QAccessible::queryAccessibleInterface(&banco.tabella());
        QVERIFY(tabella);
        QCOMPARE(tabella->role(), QAccessible::Table);
        QHash<QString, QAccessibleInterface*> pulsanti;
        QHash<QString, QAccessibleInterface*> genitori;
        // A std::function because the visit calls itself, which a lambda held in an auto variable
        // cannot do by name.
        const std::function<void(QAccessibleInterface*)> visita = [&](QAccessibleInterface* i) {
            for (int c = 0; c < i->childCount(); ++c) {
                QAccessibleInterface* figlio = i->child(c);
                // A table may report a child for which it has no interface; such gaps are skipped.
                if (!figlio)
                    continue;
                if (figlio->role() == QAccessible::Button) {
                    // Keyed by accessible name, action plus description, so the descriptions of
                    // the quote must differ: with two alike the later row would replace the
                    // earlier one.
                    pulsanti.insert(figlio->text(QAccessible::Name), figlio);
                    genitori.insert(figlio->text(QAccessible::Name), i);
                }
                visita(figlio);
            }
        };
        visita(tabella);

        for (const QString& descrizione : descrizioni) {
            for (const QString& azione :
                 {u"Sposta su "_s, u"Sposta giù "_s, u"Modifica "_s, u"Elimina "_s}) {
                QAccessibleInterface* pulsante = pulsanti.value(azione + descrizione);
                QVERIFY2(pulsante, qPrintable(azione + descrizione));
                QVERIFY(pulsante->actionInterface());
                // The first row's "up" and the last row's "down" are disabled. They must still be
                // found by name, but are not required to offer the press action.
                if (!pulsante->state().disabled)
                    QVERIFY(pulsante->actionInterface()->actionNames().contains(
                        QAccessibleActionInterface::pressAction()));
                // Up the tree as down it.
                QAccessibleInterface* su = pulsante->parent();
                // The parent must be the very interface under which the visit found the button. If
                // the two directions disagreed, a screen reader could enter a cell and not find
                // its way out.
                QCOMPARE(su, genitori.value(azione + descrizione));
                QVERIFY(su->indexOfChild(pulsante) >= 0);
                QCOMPARE(su->child(su->indexOfChild(pulsante)), pulsante);
                // Stops at the table or at the top of the tree; in the second case su is null and
                // the comparison fails.
                while (su && su != tabella)
                    su = su->parent();
                QCOMPARE(su, tabella);
            }
        }

        // Done last, because the rows are rebuilt after the deletion and the interfaces collected
        // above must not be used any more.
        pulsanti.value(u"Elimina "_s + descrizioni.at(1))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QStringList attese = descrizioni;
        attese.removeAt(1);
        QTRY_COMPARE(banco.descrizioni(), attese);
        VERIFICA_ACCESSIBILE(&banco.card());
    }

    void spostamenti_data()
    {
        QTest::addColumn<QList<int>>("ordini");
        QTest::addColumn<int>("riga");
        QTest::addColumn<bool>("su");
        // The expected keys are listed by original item, v-0, v-1, v-2, and not by new position;
        // the order on screen is the next column.
        QTest::addColumn<QList<int>>("dopo");
        QTest::addColumn<QStringList>("mostrate");
        // Voce B takes key 1 and Voce A takes key 2, hence 2, 1, 3 by item and B, A, C on screen.
        QTest::newRow("seconda su") << QList<int>{1, 2, 3} << 1 << true << QList<int>{2, 1, 3}
                                    << QStringList{u"Voce B"_s, u"Voce A"_s, u"Voce C"_s};
        QTest::newRow("seconda giù") << QList<int>{1, 2, 3} << 1 << false << QList<int>{1, 3, 2}
                                     << QStringList{u"Voce A"_s, u"Voce C"_s, u"Voce B"_s};
        // The keys 5 and 9 are exchanged as they are; nothing is renumbered, so the gaps remain.
        QTest::newRow("chiavi distanti") << QList<int>{1, 5, 9} << 2 << true << QList<int>{1, 9, 5}
                                         << QStringList{u"Voce A"_s, u"Voce C"_s, u"Voce B"_s};
        // Exchanging 1 with 1 changes nothing, so the rows keep their order, yet the two writes
        // are still sent.
        QTest::newRow("chiavi uguali") << QList<int>{1, 1, 2} << 1 << true << QList<int>{1, 1, 2}
                                       << QStringList{u"Voce A"_s, u"Voce B"_s, u"Voce C"_s};
    }

    // A move swaps the two order keys with two writes, then the table follows the new order.
    void spostamenti()
    {
        QFETCH(QList<int>, ordini);
        QFETCH(int, riga);
        QFETCH(bool, su);
        QFETCH(QList<int>, dopo);
        QFETCH(QStringList, mostrate);
        Banco banco;
        sostituisciVoci(banco.store(), u"pre-3"_s, vociConOrdini(u"pre-3"_s, ordini));
        banco.apri(u"pre-3"_s);
        // Noted before the click, to recognise a read that comes after the move.
        const int letture = banco.ospite->letture;
        const QString descrizione = banco.cella(riga, ModelloVoci::Descrizione);
        banco.bottone((su ? u"Sposta su "_s : u"Sposta giù "_s) + descrizione)->click();

        // Looks the items up by id, so the result does not depend on the order in which the store
        // keeps them.
        const auto ordiniNelloStore = [&banco, n = ordini.size()] {
            QList<int> letti;
            for (int i = 0; i < n; ++i)
                letti << voceDi(banco.store(), u"v-%1"_s.arg(i))->value(u"ordine").toInt();
            return letti;
        };
        QTRY_COMPARE(banco.conteggio(u"AggiornaVoce"_s), 2);
        // An operation is counted when it is sent, not when it is finished, so the stored keys are
        // awaited on their own.
        QTRY_COMPARE(ordiniNelloStore(), dopo);
        // With equal keys the table looks the same before and after, and this extra read is the
        // only sign that it was refreshed.
        QTRY_VERIFY(banco.ospite->letture > letture);
        QTRY_COMPARE(banco.descrizioni(), mostrate);
    }

    // The bin deletes at once, without asking.
    void eliminazione()
    {
        Banco banco;
        banco.apri(u"pre-2"_s);
        const QStringList prima = banco.descrizioni();
        banco.bottone(u"Elimina "_s + prima.at(1))->click();
        QStringList attese = prima;
        attese.removeAt(1);
        QTRY_COMPARE(banco.descrizioni(), attese);
        // The second row of pre-2 is pv-6, so this confirms that the deleted item is the one whose
        // button was pressed.
        QVERIFY(!voceDi(banco.store(), u"pv-6"_s));
        QCOMPARE(banco.conteggio(u"EliminaVoce"_s), 1);
        // The number shown comes from the row and not from the order key, so the rows after the
        // deleted one close the gap.
        QCOMPARE(banco.cella(1, ModelloVoci::Posizione), u"2"_s);
    }

    void scrittureRifiutate_data()
    {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QString>("azione");
        // Both kinds of insert use the same operation, so the second column is needed to say which
        // button to press.
        QTest::newRow("dal listino") << u"AggiungiVoce"_s << u"aggiungi"_s;
        QTest::newRow("a corpo") << u"AggiungiVoce"_s << u"corpo"_s;
        QTest::newRow("spostamento") << u"AggiornaVoce"_s << u"sposta"_s;
        QTest::newRow("eliminazione") << u"EliminaVoce"_s << u"elimina"_s;
    }

    // The card's own writes report their failure to the page and leave the table as it was.
    void scrittureRifiutate()
    {
        QFETCH(QString, operazione);
        QFETCH(QString, azione);
        Banco banco;
        banco.spia->rifiutate << operazione;
        auto& card = banco.apri(u"pre-2"_s);
        QStringList errori;
        // Connected before any action, so that no report is missed. The signal carries the
        // exception itself, and its text is extracted as the page would.
        connect(&card, &CardVoci::erroreScrittura, &card,
                [&errori](const std::exception_ptr& errore) {
                    errori << messaggioDi(errore, QString());
                });
        const QStringList prima = banco.descrizioni();
        auto& barra = banco.barra();
        if (azione == u"aggiungi") {
            QTRY_VERIFY(barra.listino()->campo()->count() > 1);
            scegli(barra.listino()->campo(), u"lis-3"_s);
            barra.aggiungi()->click();
        } else if (azione == u"corpo") {
            barra.aCorpo()->click();
        } else if (azione == u"sposta") {
            banco.bottone(u"Sposta su "_s + prima.at(2))->click();
        } else {
            banco.bottone(u"Elimina "_s + prima.at(2))->click();
        }
        QTRY_COMPARE(errori.size(), 1);
        QCOMPARE(errori.first(), banco.spia->messaggioRifiuto);
        // Checked as soon as the error has been reported, without waiting: the buttons must be
        // usable again by then.
        QVERIFY(!barra.aggiungi()->inCaricamento());
        QVERIFY(!barra.aCorpo()->inCaricamento());
        // Matters for the lump-sum insert, which would open the dialog on success; after a refusal
        // there is no item to edit.
        QVERIFY(!banco.dialogo().isVisible());
        QCOMPARE(banco.descrizioni(), prima);
        // For the move this also shows that the sequence stops: a successful move sends two
        // updates, but once the first is refused the second is not sent.
        QCOMPARE(banco.conteggio(operazione), 1);
    }

    // A hundred items: the table is built with all its rows and action buttons.
    void centoVoci()
    {
        Banco banco;
        QList<int> ordini;
        for (int i = 1; i <= 100; ++i)
            ordini << i;
        sostituisciVoci(banco.store(), u"pre-3"_s, vociConOrdini(u"pre-3"_s, ordini));
        banco.apri(u"pre-3"_s);
        // A copy taken outside the measured block, so the benchmark times the card alone and not
        // the read.
        const PreventivoDettaglio preventivo = **banco.ospite->query->dati();
        // The block may run several times, and each pass hands the card the full quote again, as a
        // refresh would.
        QBENCHMARK
        {
            banco.card().impostaPreventivo(preventivo);
        }
        QCOMPARE(banco.modello().rowCount(), 100);
        // Exactly 100 even after repeated passes: the rows replaced by each of them must no longer
        // be visible.
        QCOMPARE(banco.righeConAzioni(), 100);
        // The bottom edge of the last row lies within the table's height, so the table grows with
        // its rows and does not need to scroll inside itself.
        QVERIFY(banco.tabella().height() >=
                banco.tabella().rowViewportPosition(99) + banco.tabella().rowHeight(99));
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is declared in this
// source file and not in a header.
ORVEK_TEST(TstVoci)

#include "tst_voci.moc"
