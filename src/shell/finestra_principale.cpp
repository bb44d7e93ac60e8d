#include "shell/finestra_principale.h"

#include "shell/dialoghi.h"
#include "shell/identita.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>

namespace orvek::shell {

namespace {

// Edit commands go to whichever text field has the focus, as in any native program.
void aFuoco(const char* comando)
{
    if (QWidget* campo = QApplication::focusWidget())
        QMetaObject::invokeMethod(campo, comando);
}

void aggiungiComando(QMenu* menu, const QString& testo, QKeySequence::StandardKey tasti,
                     const char* comando)
{
    QAction* azione = menu->addAction(testo);
    azione->setShortcut(tasti);
    QObject::connect(azione, &QAction::triggered, menu, [comando] { aFuoco(comando); });
}

} // namespace

FinestraPrincipale::FinestraPrincipale(QWidget* contenuto, QWidget* genitore)
    : QMainWindow(genitore)
{
    setObjectName(ETICHETTA_FINESTRA);
    setWindowTitle(NOME_PRODOTTO);
    setMinimumSize(DIMENSIONE_MINIMA);
    resize(DIMENSIONE_INIZIALE);
    setCentralWidget(contenuto);

    QMenu* programma = menuBar()->addMenu(NOME_PRODOTTO);
    QAction* informazioni = programma->addAction(QStringLiteral("Informazioni su ORVEK"));
    informazioni->setMenuRole(QAction::AboutRole);
    connect(informazioni, &QAction::triggered, this, [this] {
        Dialoghi::messaggio(this, QStringLiteral("Informazioni su ORVEK"),
                            QStringLiteral("%1 %2\n%3").arg(NOME_PRODOTTO, VERSIONE, DESCRIZIONE));
    });
    programma->addSeparator();
    m_datiImpresa = programma->addAction(QStringLiteral("Dati dell’impresa…"));
    m_datiImpresa->setObjectName(QStringLiteral("azioneDatiImpresa"));
    m_datiImpresa->setMenuRole(QAction::NoRole);
    m_datiImpresa->setEnabled(false);
    programma->addSeparator();
    QAction* esci = programma->addAction(QStringLiteral("Esci da ORVEK"));
    esci->setMenuRole(QAction::QuitRole);
    esci->setShortcut(QKeySequence::Quit);
    connect(esci, &QAction::triggered, this, [this] { close(); });

    QMenu* modifica = menuBar()->addMenu(QStringLiteral("Modifica"));
    aggiungiComando(modifica, QStringLiteral("Annulla"), QKeySequence::Undo, "undo");
    aggiungiComando(modifica, QStringLiteral("Ripeti"), QKeySequence::Redo, "redo");
    modifica->addSeparator();
    aggiungiComando(modifica, QStringLiteral("Taglia"), QKeySequence::Cut, "cut");
    aggiungiComando(modifica, QStringLiteral("Copia"), QKeySequence::Copy, "copy");
    aggiungiComando(modifica, QStringLiteral("Incolla"), QKeySequence::Paste, "paste");
    aggiungiComando(modifica, QStringLiteral("Seleziona tutto"), QKeySequence::SelectAll,
                    "selectAll");

    QMenu* finestra = menuBar()->addMenu(QStringLiteral("Finestra"));
    QAction* riduci = finestra->addAction(QStringLiteral("Riduci a icona"));
    riduci->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(riduci, &QAction::triggered, this, [this] { showMinimized(); });
    QAction* ingrandisci = finestra->addAction(QStringLiteral("Ingrandisci"));
    connect(ingrandisci, &QAction::triggered, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });

    centra();
}

void FinestraPrincipale::centra()
{
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    QRect area = frameGeometry();
    area.moveCenter(schermo->availableGeometry().center());
    move(area.topLeft());
}

} // namespace orvek::shell
