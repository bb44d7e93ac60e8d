// Renders every control of the kit to PNG files, to check colours and sizes by eye.
#include "shared/nhost/errore.h"
#include "shared/nhost/richiesta.h"
#include "shared/ui/badge.h"
#include "shared/ui/button.h"
#include "shared/ui/campo.h"
#include "shared/ui/card.h"
#include "shared/ui/icone.h"
#include "shared/ui/intestazione.h"
#include "shared/ui/modal.h"
#include "shared/ui/stati.h"
#include "shared/ui/stile.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace orvek::ui;

namespace {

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
    applicaAspetto(app);
    const QDir cartella(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/kit"));
    QDir().mkpath(cartella.path());

    auto* bottoni = pannello();
    auto* griglia = new QGridLayout(bottoni);
    const VarianteButton varianti[] = {VarianteButton::Primario, VarianteButton::Secondario,
                                       VarianteButton::Fantasma, VarianteButton::Pericolo,
                                       VarianteButton::Scuro};
    int r = 0;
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
        ++r;
    }
    salva(bottoni, cartella, QStringLiteral("button"));
    // The dark variant lives on a notte-900 sidebar.
    auto* scuro = new QWidget;
    scuro->setStyleSheet(QStringLiteral("background: #14213d;"));
    auto* rigaScura = new QHBoxLayout(scuro);
    rigaScura->addWidget(new Button(QStringLiteral("Esci"), VarianteButton::Scuro));
    salva(scuro, cartella, QStringLiteral("button_scuro"));

    auto* badge = pannello();
    auto* rigaBadge = new QHBoxLayout(badge);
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
    auto* i2 = new Input(QStringLiteral("Prezzo"));
    i2->impostaTesto(QStringLiteral("abc"));
    i2->impostaErrore(QStringLiteral("Inserisci un numero"));
    i2->impostaSuggerimento(QStringLiteral("non mostrato"));
    auto* i3 = new Input(QStringLiteral("Codice"));
    i3->impostaTesto(QStringLiteral("PREV/2026/0001"));
    i3->campo()->setEnabled(false);
    auto* s =
        new Select(QStringLiteral("Cliente"), {{QStringLiteral("1"), QStringLiteral("Rossi")}},
                   QStringLiteral("Scegli un cliente"));
    s->impostaErrore(QStringLiteral("Scegli un cliente"));
    auto* t = new Textarea(QStringLiteral("Note"));
    t->impostaSuggerimento(QStringLiteral("Facoltative"));
    for (QWidget* w :
         {static_cast<QWidget*>(i1), static_cast<QWidget*>(i2), static_cast<QWidget*>(i3),
          static_cast<QWidget*>(s), static_cast<QWidget*>(t)})
        colonnaCampi->addWidget(w);
    salva(campi, cartella, QStringLiteral("campi"), QSize(380, 520));

    auto* intestazione = pannello();
    auto* rigaInt = new QVBoxLayout(intestazione);
    auto* intest = new Intestazione(QIcon(pixmapIcona(Icona::Vassoio, Qt::black, 22)),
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
    colonnaStati->addWidget(new ErroreRichiesta(std::make_exception_ptr(orvek::GraphQLRequestError(
        QJsonArray{QJsonObject{{QStringLiteral("message"), QStringLiteral("permission denied")}}},
        QStringLiteral("ElencoCantieri")))));
    colonnaStati->addWidget(new ErroreRichiesta(
        std::make_exception_ptr(orvek::Errore(QStringLiteral("Connessione rifiutata")))));
    colonnaStati->addWidget(new NessunDato(QStringLiteral("Nessun cantiere"),
                                           QStringLiteral("Crea il primo cantiere per iniziare."),
                                           new Button(QStringLiteral("Nuovo cantiere"))));
    salva(stati, cartella, QStringLiteral("stati"), QSize(520, 640));

    auto* finestra = pannello();
    finestra->resize(1000, 700);
    finestra->show();
    auto* modal = new Modal(QStringLiteral("Nuovo cantiere"), finestra);
    modal->impostaDescrizione(QStringLiteral("I dati principali del cantiere"));
    modal->contenuto()->addWidget(new Input(QStringLiteral("Nome")));
    modal->aggiungiAzione(new Button(QStringLiteral("Annulla"), VarianteButton::Fantasma));
    modal->aggiungiAzione(new Button(QStringLiteral("Crea cantiere")));
    modal->impostaAperta(true);
    QApplication::processEvents();
    modal->grab().save(cartella.filePath(QStringLiteral("modal.png")));
    finestra->grab().save(cartella.filePath(QStringLiteral("modal_sfondo.png")));
    return 0;
}
