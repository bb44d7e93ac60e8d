// Renders every control of the kit to PNG files, to check colours and sizes by eye.
#include "shared/lib/errore.h"
#include "shared/nhost/richiesta.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/card.h"
#include "shared/ui/chip.h"
#include "shared/ui/elementi.h"
#include "shared/ui/icone.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/modal.h"
#include "shared/ui/palette.h"
#include "shared/ui/pannello_conferma.h"
#include "shared/ui/schede.h"
#include "shared/ui/simboli.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"
#include "shared/ui/tabella_elenco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

using namespace orvek::ui;

namespace {

// Shows the widget and runs the pending events before grabbing, so that layout and styling are
// settled in the picture. Without a size, the default QSize is invalid and the widget takes its
// natural size. The widget stays open afterwards, which lets a caller take further pictures of it.
void salva(QWidget* w, const QDir& cartella, const QString& nome, QSize dimensione = {})
{
    if (dimensione.isValid())
        w->resize(dimensione);
    else
        w->adjustSize();
    w->show();
    QApplication::processEvents();
    w->grab().save(cartella.filePath(nome + QStringLiteral(".png")));
}

// Fills its background from the palette, so the controls are pictured on the window colour of the
// kit. It has no parent, and becomes a window of its own when shown.
QWidget* pannello()
{
    auto* w = new QWidget;
    w->setAutoFillBackground(true);
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Runs before any control is built, so that all the pictures use the same look.
    applicaAspetto(app);
    // The first argument is the output folder. mkpath also creates missing parents and accepts a
    // folder that already exists, so repeated runs write over the same file names.
    const QDir cartella(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kit"));
    QDir().mkpath(cartella.path());

    auto* bottoni = pannello();
    auto* griglia = new QGridLayout(bottoni);
    const VarianteButton varianti[] = {VarianteButton::Primario, VarianteButton::Secondario,
                                       VarianteButton::Fantasma, VarianteButton::Pericolo,
                                       VarianteButton::Scuro};
    int r = 0;
    // One row for each variant and nine columns: three sizes, disabled, loading, three sizes with
    // an icon on the left, and one small button with an arrow on the right. c restarts at 0 in
    // every row and advances with each button, so a state added in the middle shifts the later
    // columns alike in all rows.
    for (auto v : varianti) {
        int c = 0;
        for (auto d : {DimensioneButton::Sm, DimensioneButton::Md, DimensioneButton::Lg})
            griglia->addWidget(new Button(QStringLiteral("Salva"), v, d), r, c++);
        auto* spento = new Button(QStringLiteral("Spento"), v);
        spento->setEnabled(false);
        griglia->addWidget(spento, r, c++);
        auto* occupato = new Button(QStringLiteral("Salvo…"), v);
        occupato->impostaInCaricamento(true);
        griglia->addWidget(occupato, r, c++);
        for (auto d : {DimensioneButton::Sm, DimensioneButton::Md, DimensioneButton::Lg}) {
            auto* conIcona = new Button(QStringLiteral("Nuovo"), v, d);
            conIcona->impostaIconaSinistra(Simbolo::Piu);
            griglia->addWidget(conIcona, r, c++);
        }
        auto* conFreccia = new Button(QStringLiteral("Personale"), v, DimensioneButton::Sm);
        conFreccia->impostaIconaDestra(Simbolo::Freccia);
        griglia->addWidget(conFreccia, r, c++);
        ++r;
    }
    salva(bottoni, cartella, QStringLiteral("button"));
    // The dark variant lives on a notte-900 sidebar.
    auto* scuro = new QWidget;
    // A style sheet rule without a selector also applies to the child widgets, not just to the
    // panel.
    scuro->setStyleSheet(QStringLiteral("background: #14213d;"));
    auto* rigaScura = new QHBoxLayout(scuro);
    auto* esci = new Button(QStringLiteral("Esci"), VarianteButton::Scuro, DimensioneButton::Sm);
    esci->impostaIconaSinistra(Simbolo::Esci);
    rigaScura->addWidget(esci);
    rigaScura->addWidget(new Button(QStringLiteral("Esci"), VarianteButton::Scuro));
    auto* scuroSpento = new Button(QStringLiteral("Spento"), VarianteButton::Scuro);
    scuroSpento->setEnabled(false);
    rigaScura->addWidget(scuroSpento);
    salva(scuro, cartella, QStringLiteral("button_scuro"));

    auto* badge = pannello();
    auto* rigaBadge = new QHBoxLayout(badge);
    // One badge for each listed tone, labelled with the tone's own name so that the picture can be
    // read without the code. A new tone has to be added to this list to appear.
    for (auto t : {TonoBadge::Neutro, TonoBadge::Valido, TonoBadge::Scadenza, TonoBadge::Scaduto,
                   TonoBadge::Info, TonoBadge::Accento})
        rigaBadge->addWidget(new Badge(nomeTono(t) + QStringLiteral(" lungo testo"), t));
    salva(badge, cartella, QStringLiteral("badge"));

    auto* sfondoCard = pannello();
    auto* colonnaCard = new QVBoxLayout(sfondoCard);
    auto* card = new Card(QStringLiteral("Dati del cantiere"));
    card->aggiungiAzione(
        new Button(QStringLiteral("Modifica"), VarianteButton::Fantasma, DimensioneButton::Sm));
    card->contenuto()->addWidget(new QLabel(QStringLiteral("Contenuto della scheda")));
    colonnaCard->addWidget(card);
    // The same card without a title or actions, to compare how the content sits when there is no
    // header.
    auto* nuda = new Card;
    nuda->contenuto()->addWidget(new QLabel(QStringLiteral("Scheda senza titolo")));
    colonnaCard->addWidget(nuda);
    salva(sfondoCard, cartella, QStringLiteral("card"), QSize(420, 260));

    auto* campi = new QWidget;
    campi->setStyleSheet(QStringLiteral("background: white;"));
    auto* colonnaCampi = new QVBoxLayout(campi);
    auto* i1 = new Input(QStringLiteral("Descrizione"));
    i1->campo()->setPlaceholderText(QStringLiteral("Es. Rifacimento bagno"));
    i1->impostaSuggerimento(QStringLiteral("Comparirà nel preventivo"));
    // Has both an error and a hint, set in that order. The picture should show the error alone, as
    // the hint's text says.
    auto* i2 = new Input(QStringLiteral("Prezzo"));
    i2->impostaTesto(QStringLiteral("abc"));
    i2->impostaErrore(QStringLiteral("Inserisci un numero"));
    i2->impostaSuggerimento(QStringLiteral("non mostrato"));
    auto* i3 = new Input(QStringLiteral("Codice"));
    i3->impostaTesto(QStringLiteral("PREV/2026/0001"));
    // The inner line edit is disabled, not the whole Input, so the label keeps its enabled look
    // unless the control itself reacts.
    i3->campo()->setEnabled(false);
    auto* s =
        new Select(QStringLiteral("Cliente"), {{QStringLiteral("1"), QStringLiteral("Rossi")}},
                   QStringLiteral("Scegli un cliente"));
    s->impostaErrore(QStringLiteral("Scegli un cliente"));
    auto* t = new Textarea(QStringLiteral("Note"));
    t->impostaSuggerimento(QStringLiteral("Facoltative"));
    auto* lunga = new Textarea(QStringLiteral("Descrizione lavori"));
    QStringList righe;
    // Twelve lines, to see how the area treats a text much longer than a note.
    for (int i = 1; i <= 12; ++i)
        righe << QStringLiteral("Riga %1 della descrizione dei lavori").arg(i);
    lunga->impostaTesto(righe.join(u'\n'));
    auto* spenta = new Textarea(QStringLiteral("Note interne"));
    spenta->impostaTesto(QStringLiteral("Testo di una nota non modificabile"));
    spenta->campo()->setEnabled(false);
    // The casts are needed because a braced list in a range-based for must have a single element
    // type, and pointers to Input, Select and Textarea would not deduce one.
    for (QWidget* w :
         {static_cast<QWidget*>(i1), static_cast<QWidget*>(i2), static_cast<QWidget*>(i3),
          static_cast<QWidget*>(s), static_cast<QWidget*>(t), static_cast<QWidget*>(lunga),
          static_cast<QWidget*>(spenta)})
        colonnaCampi->addWidget(w);
    salva(campi, cartella, QStringLiteral("campi"), QSize(380, 820));

    // Keyboard focus: the outline around a button, the soft ring around a field.
    auto* fuoco = pannello();
    auto* colonnaFuoco = new QVBoxLayout(fuoco);
    // Leaves space around the controls, so that a focus ring drawn at their edge is not cut off by
    // the window.
    colonnaFuoco->setContentsMargins(24, 24, 24, 24);
    auto* bottoneFuoco = new Button(QStringLiteral("Salva"));
    colonnaFuoco->addWidget(bottoneFuoco, 0, Qt::AlignLeft);
    auto* inputFuoco = new Input(QStringLiteral("Nome"));
    colonnaFuoco->addWidget(inputFuoco);
    // Done by hand instead of through salva, since one window serves three pictures and must be
    // active: a widget has the keyboard focus only while its window is active. The events run
    // before the focus is set, so that the activation has a chance to arrive.
    fuoco->resize(360, 200);
    fuoco->show();
    fuoco->activateWindow();
    QApplication::processEvents();
    // The window hands its first control the focus as it opens: start from the field.
    inputFuoco->campo()->setFocus(Qt::MouseFocusReason);
    // The reason is passed on to the focus event. Tab stands for arriving by keyboard, which is
    // the case the button's outline is for.
    bottoneFuoco->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    fuoco->grab().save(cartella.filePath(QStringLiteral("fuoco_bottone.png")));
    inputFuoco->campo()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    fuoco->grab().save(cartella.filePath(QStringLiteral("fuoco_campo.png")));
    // Added only after the first two pictures, so they do not contain it.
    auto* riga = new ButtonRiga;
    riga->setFixedHeight(48);
    colonnaFuoco->addWidget(riga);
    auto* rigaTesto = new QHBoxLayout(riga);
    rigaTesto->addWidget(new QLabel(QStringLiteral("Riga con il fuoco")));
    // A layout shows a widget added to an already visible window through the event loop. Running
    // the events first makes the row visible and gives it its place before it receives the focus.
    QApplication::processEvents();
    riga->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    fuoco->grab().save(cartella.filePath(QStringLiteral("fuoco_riga.png")));

    // Rows of a list: eliding label, badge, progress, and the header's arrow action.
    auto* sfondoElenco = pannello();
    auto* colonnaElenco = new QVBoxLayout(sfondoElenco);
    auto* elenco = new Card(QStringLiteral("Cantieri attivi"));
    auto* tutti =
        new Button(QStringLiteral("Tutti"), VarianteButton::Fantasma, DimensioneButton::Sm);
    tutti->impostaIconaDestra(Simbolo::Freccia);
    elenco->aggiungiAzione(tutti);
    // The values cover a middling, a low and a complete progress, and the second name is long
    // enough to need eliding in a 520 px picture.
    const struct {
        const char* nome;
        int percentuale;
        QColor colore;
    } cantieri[] = {
        {"Villa bifamiliare Colle Verde", 64, VALIDO},
        {"Rifacimento facciate Condominio Le Magnolie, lotto secondo", 23, CANTIERE_500},
        {"Magazzino", 100, VALIDO}};
    for (const auto& c : cantieri) {
        auto* r = new ButtonRiga;
        auto* linea = new QHBoxLayout(r);
        linea->setContentsMargins(12, 10, 12, 10);
        linea->setSpacing(16);
        // Only the label has a stretch factor, so it takes the width left by the badge and the 120
        // px bar. The bars therefore line up from row to row, and a long name is shortened instead
        // of pushing them out.
        linea->addWidget(new EtichettaTroncata(QString::fromUtf8(c.nome)), 1);
        linea->addWidget(new Badge(QStringLiteral("In corso"), TonoBadge::Info));
        auto* barra = new BarraAvanzamento(c.percentuale, c.colore);
        barra->setFixedWidth(120);
        linea->addWidget(barra);
        elenco->contenuto()->addWidget(r);
    }
    colonnaElenco->addWidget(elenco);
    salva(sfondoElenco, cartella, QStringLiteral("elementi"), QSize(520, 300));

    // Thin scroll bars on a long panel.
    auto* scorrimento = new QScrollArea;
    auto* lungo = pannello();
    auto* colonnaLungo = new QVBoxLayout(lungo);
    for (int i = 1; i <= 30; ++i)
        colonnaLungo->addWidget(new QLabel(QStringLiteral("Voce %1").arg(i)));
    // The content gets its layout and labels before it is handed over, as QScrollArea requires.
    // The area does not resize its widget by default, so the thirty labels keep their natural
    // height and overflow the 220 px view. From here on the area owns the panel.
    scorrimento->setWidget(lungo);
    salva(scorrimento, cartella, QStringLiteral("scorrimento"), QSize(240, 220));

    auto* intestazione = pannello();
    auto* rigaInt = new QVBoxLayout(intestazione);
    auto* intest = new Intestazione(iconaSimbolo(Simbolo::Vassoio, Qt::black, 22),
                                    QStringLiteral("Preventivi"),
                                    QStringLiteral("Offerte ai committenti e loro stato"));
    intest->aggiungiAzione(new Button(QStringLiteral("Nuovo preventivo")));
    rigaInt->addWidget(intest);
    salva(intestazione, cartella, QStringLiteral("intestazione"), QSize(720, 90));

    auto* caricamento = new SchermataCaricamento;
    salva(caricamento, cartella, QStringLiteral("schermata_caricamento"), QSize(360, 200));

    auto* stati = pannello();
    auto* colonnaStati = new QVBoxLayout(stati);
    colonnaStati->addWidget(new Scheletro(3));
    // The widget takes an exception pointer, as a failed request would deliver it;
    // make_exception_ptr creates one without a throw. It stores the type of the expression it is
    // given, so the concrete error is built in place and its type is kept. The three cases are a
    // refusal by the server, a plain connection error, and an expired token while saving.
    colonnaStati->addWidget(new ErroreRichiesta(std::make_exception_ptr(orvek::GraphQLRequestError(
        QJsonArray{QJsonObject{{QStringLiteral("message"), QStringLiteral("permission denied")}}},
        QStringLiteral("ElencoCantieri")))));
    colonnaStati->addWidget(new ErroreRichiesta(
        std::make_exception_ptr(orvek::Errore(QStringLiteral("Connessione rifiutata")))));
    // The only case with the extensions code and with the save operation named, to compare its
    // wording with the two before it.
    auto* salvataggio = new ErroreRichiesta(
        std::make_exception_ptr(orvek::GraphQLRequestError(
            QJsonArray{QJsonObject{
                {QStringLiteral("message"), QStringLiteral("Could not verify JWT: JWTExpired")},
                {QStringLiteral("extensions"),
                 QJsonObject{{QStringLiteral("code"), QStringLiteral("invalid-jwt")}}}}},
            QStringLiteral("SalvaCantiere"))),
        OperazioneRichiesta::Salvataggio);
    // Opened, so the picture shows the server's text too.
    if (auto* dettagli = salvataggio->findChild<QAbstractButton*>(QStringLiteral("dettagliErrore")))
        dettagli->setChecked(true);
    // Added after its details have been opened, so the layout already counts the longer text when
    // the picture is taken.
    colonnaStati->addWidget(salvataggio);
    colonnaStati->addWidget(new NessunDato(QStringLiteral("Nessun cantiere"),
                                           QStringLiteral("Crea il primo cantiere per iniziare."),
                                           new Button(QStringLiteral("Nuovo cantiere"))));
    salva(stati, cartella, QStringLiteral("stati"), QSize(520, 640));

    // A page's tabs, a phase filter, the delete panel and a list table on its card.
    auto* pagina = pannello();
    auto* colonnaPagina = new QVBoxLayout(pagina);
    colonnaPagina->setSpacing(20);
    auto* schede = new BarraSchede(QStringLiteral("Sezioni del cantiere"));
    schede->aggiungi(QStringLiteral("Board lavorazioni"));
    schede->aggiungi(QStringLiteral("Giornale dei lavori"));
    schede->aggiungi(QStringLiteral("Squadra e conformità"));
    colonnaPagina->addWidget(schede);
    auto* anagrafica = new BarraSchede(QStringLiteral("Sezioni anagrafica"));
    anagrafica->aggiungi(QStringLiteral("Dipendenti"));
    anagrafica->aggiungi(QStringLiteral("Subappaltatori"));
    // The arguments are the tab's position and its count: 12 on the first tab, 4 on the second.
    // The strip above has no counts, so both forms appear in one picture.
    anagrafica->impostaConteggio(0, 12);
    anagrafica->impostaConteggio(1, 4);
    anagrafica->impostaCorrente(1);
    colonnaPagina->addWidget(anagrafica);
    auto* fasi = new GruppoChip(QStringLiteral("Fase"));
    fasi->aggiungi(QString(), QStringLiteral("Tutte"));
    fasi->aggiungi(QStringLiteral("fondamenta"), QStringLiteral("Fondamenta"), 2);
    fasi->aggiungi(QStringLiteral("rustico"), QStringLiteral("Rustico e murature"), 5);
    // aggiungi returns the new chip, which allows it to be disabled on the spot; this shows the
    // disabled state beside the selected one.
    fasi->aggiungi(QStringLiteral("impianti"), QStringLiteral("Impianti"), 1)->setEnabled(false);
    // Chips are selected by their value and not by position, so the value must match one added
    // above.
    fasi->impostaValore(QStringLiteral("rustico"));
    colonnaPagina->addWidget(fasi);
    auto* cartaElenco = new Card;
    cartaElenco->contenuto()->setContentsMargins(1, 4, 1, 8);
    // The card is the model's parent and owns it, because a view does not take ownership in
    // setModel.
    auto* modelloElenco = new QStandardItemModel(3, 4, cartaElenco);
    modelloElenco->setHorizontalHeaderLabels({QStringLiteral("Numero"), QStringLiteral("Oggetto"),
                                              QStringLiteral("Importo"), QStringLiteral("Stato")});
    const QStringList oggetti{QStringLiteral("Rifacimento bagno"),
                              QStringLiteral("Copertura in legno con isolamento e lattonerie"),
                              QStringLiteral("Facciata")};
    for (int r = 0; r < 3; ++r) {
        // The number is padded to four digits in base 10: row 0 becomes PREV/2026/0001 and row 2
        // becomes PREV/2026/0003.
        modelloElenco->setData(modelloElenco->index(r, 0),
                               QStringLiteral("PREV/2026/%1").arg(r + 1, 4, 10, QLatin1Char('0')));
        modelloElenco->setData(modelloElenco->index(r, 1), oggetti[r]);
        modelloElenco->setData(modelloElenco->index(r, 1), CEMENTO_600, Qt::ForegroundRole);
        modelloElenco->setData(modelloElenco->index(r, 2), QStringLiteral("12.500,00 €"));
        modelloElenco->setData(modelloElenco->index(r, 2),
                               QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter),
                               Qt::TextAlignmentRole);
        modelloElenco->setData(modelloElenco->index(r, 3),
                               r == 1 ? QStringLiteral("Approvato") : QStringLiteral("Bozza"));
        // The tone travels as an int under a role of its own, next to the text of the cell. Row 1
        // is the approved one; the others stay neutral.
        modelloElenco->setData(modelloElenco->index(r, 3),
                               static_cast<int>(r == 1 ? TonoBadge::Valido : TonoBadge::Neutro),
                               RuoloTonoBadge);
    }
    // Gives the header of the amount column the same alignment as its cells, which set theirs one
    // by one above.
    modelloElenco->setHeaderData(2, Qt::Horizontal,
                                 QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter),
                                 Qt::TextAlignmentRole);
    // Only the approved row gets a symbol, with its colour in a separate role, so the picture
    // compares status cells with and without one.
    modelloElenco->setData(modelloElenco->index(1, 3), static_cast<int>(Simbolo::Contratti),
                           RuoloSimbolo);
    modelloElenco->setData(modelloElenco->index(1, 3), VALIDO, RuoloColoreSimbolo);
    auto* tabellaElenco = new TabellaElenco(44);
    tabellaElenco->setModel(modelloElenco);
    // Column 1 holds the subject, the longest text, and is the one to absorb the spare width.
    tabellaElenco->impostaColonnaElastica(1);
    cartaElenco->contenuto()->addWidget(tabellaElenco);
    colonnaPagina->addWidget(cartaElenco);
    colonnaPagina->addWidget(new PannelloConferma(
        QStringLiteral("Elimina preventivo"),
        QStringLiteral("La bozza e tutte le sue voci vengono rimosse. Non è reversibile."),
        QStringLiteral("Elimina"), Simbolo::Cestino));
    // Takes the height left over, so the controls keep their natural heights at the top instead of
    // spreading over the 560 px.
    colonnaPagina->addStretch(1);
    salva(pagina, cartella, QStringLiteral("schede_chip_elenco"), QSize(760, 560));
    // The keyboard on the strip and on the filter: the ring around the tab and the chip.
    pagina->activateWindow();
    // salva left the window open; the activation requested above is handled here, before the chip
    // is given the focus.
    QApplication::processEvents();
    fasi->chipDi(QStringLiteral("rustico"))->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    pagina->grab().save(cartella.filePath(QStringLiteral("fuoco_chip.png")));
    // Focus moves from the chip to the first tab, so the second picture shows one ring and not
    // two.
    schede->scheda(0)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    pagina->grab().save(cartella.filePath(QStringLiteral("fuoco_scheda.png")));

    auto* finestra = pannello();
    finestra->resize(1000, 700);
    // The window is sized and shown before the modal opens on it, so the modal has a real 1000 ×
    // 700 area to work with.
    finestra->show();
    auto* modal = new Modal(QStringLiteral("Nuovo cantiere"), finestra);
    modal->impostaDescrizione(QStringLiteral("I dati principali del cantiere"));
    modal->contenuto()->addWidget(new Input(QStringLiteral("Nome")));
    modal->aggiungiAzione(new Button(QStringLiteral("Annulla"), VarianteButton::Fantasma));
    modal->aggiungiAzione(new Button(QStringLiteral("Crea cantiere")));
    modal->impostaAperta(true);
    QApplication::processEvents();
    // Two pictures of the same moment: the modal by itself, then the window it was opened on.
    modal->grab().save(cartella.filePath(QStringLiteral("modal.png")));
    finestra->grab().save(cartella.filePath(QStringLiteral("modal_sfondo.png")));
    // Closed before the next modal opens on the same window, so that the two do not overlap.
    modal->impostaAperta(false);

    // Taller than 65 % of the 700 px window: the body scrolls, header and footer stay.
    auto* lunga2 = new Modal(QStringLiteral("Voci del preventivo"), finestra);
    lunga2->impostaLarghezza(LarghezzaModal::Sm);
    // 65 % of 700 px is 455 px, or about 38 px for each of the twelve labelled fields before
    // counting header and footer, so the body has to scroll.
    for (int i = 1; i <= 12; ++i)
        lunga2->contenuto()->addWidget(new Input(QStringLiteral("Voce %1").arg(i)));
    lunga2->aggiungiAzione(new Button(QStringLiteral("Salva")));
    lunga2->impostaAperta(true);
    QApplication::processEvents();
    lunga2->grab().save(cartella.filePath(QStringLiteral("modal_lunga.png")));
    // There is no app.exec(): the calls to processEvents have done the event handling needed for
    // each picture, and the program ends after the last one without waiting for its windows to be
    // closed.
    return 0;
}
