/*
 * Builds the main window around a content widget handed in by the caller and places it on screen.
 * The constructor ends by centring the window at its opening size; a later call to
 * ricordaGeometria puts the stored place back, and from then on closeEvent stores it again. The
 * Edit entries keep no reference to a field: each looks up the focused widget when it is
 * triggered. Commands added later go through aggiungiAlMenuProgramma, which relies on the menu and
 * separator pointers the constructor saved.
 */
#include "shell/finestra_principale.h"

#include "shell/dialoghi.h"
#include "shell/identita.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

namespace orvek::shell {

namespace {

// Edit commands go to whichever text field has the focus, as in any native program.
void aFuoco(const char* comando)
{
    // The slot is looked up by name at run time, so a focused widget that has no such slot is left
    // alone, and with no focus nothing happens.
    if (QWidget* campo = QApplication::focusWidget())
        QMetaObject::invokeMethod(campo, comando);
}

void aggiungiComando(QMenu* menu, const QString& testo, QKeySequence::StandardKey tasti,
                     const char* comando)
{
    QAction* azione = menu->addAction(testo);
    azione->setShortcut(tasti);
    // The lambda keeps the bare pointer, so `comando` must outlive the menu, as the string
    // literals passed below do.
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
    m_datiImpresa = programma->addAction(QStringLiteral("Dati dell'impresa…"));
    m_datiImpresa->setObjectName(QStringLiteral("azioneDatiImpresa"));
    // NoRole keeps the entry here on macOS, where Qt may otherwise move an action because of its
    // text.
    m_datiImpresa->setMenuRole(QAction::NoRole);
    m_datiImpresa->setEnabled(false);
    m_programma = programma;
    m_primaDiEsci = programma->addSeparator();
    QAction* esci = programma->addAction(QStringLiteral("Esci da ORVEK"));
    esci->setMenuRole(QAction::QuitRole);
    esci->setShortcut(QKeySequence::Quit);
    // Leaving through close() runs closeEvent, which stores the geometry.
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
    // frameGeometry and move both count the window frame, so they agree. A 1440 × 900 frame on a
    // free area of 1920 × 1040 at the origin lands at (240, 70).
    QRect area = frameGeometry();
    area.moveCenter(schermo->availableGeometry().center());
    move(area.topLeft());
}

QAction* FinestraPrincipale::aggiungiAlMenuProgramma(const QString& testo)
{
    auto* azione = new QAction(testo, m_programma);
    // Inserting before the separator keeps added commands in call order, above the quit entry.
    m_programma->insertAction(m_primaDiEsci, azione);
    return azione;
}

namespace {

const QString CHIAVE_GEOMETRIA = QStringLiteral("finestra/geometria");
const QString CHIAVE_AREA = QStringLiteral("finestra/area");
// What must show of a window on some screen to grab its title bar and bring it back.
constexpr QSize PARTE_RAGGIUNGIBILE{120, 40};

} // namespace

// Each screen is tested alone; parts shown on two screens are not added up. With one 1920-wide
// screen at the origin, a window at x = 1800 shows 120 pixels and passes, while at x = 1850 it
// shows 70 and fails. The band is as tall as the height required, so it must show in full height:
// y = -1 fails. A null area fails too.
bool FinestraPrincipale::areaRaggiungibile(const QRect& area, const QList<QRect>& schermi)
{
    // The top band, where the title bar is: a window whose band is off every screen cannot be
    // moved back by the user.
    const QRect fascia(area.topLeft(), QSize(area.width(), PARTE_RAGGIUNGIBILE.height()));
    for (const QRect& schermo : schermi) {
        const QRect visibile = fascia.intersected(schermo);
        if (visibile.width() >= PARTE_RAGGIUNGIBILE.width() &&
            visibile.height() >= PARTE_RAGGIUNGIBILE.height())
            return true;
    }
    return false;
}

void FinestraPrincipale::ricordaGeometria()
{
    m_ricordaGeometria = true;
    const QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
    const QByteArray geometria = impostazioni.value(CHIAVE_GEOMETRIA).toByteArray();
    const QRect area = impostazioni.value(CHIAVE_AREA).toRect();
    QList<QRect> schermi;
    for (const QScreen* schermo : QGuiApplication::screens())
        schermi << schermo->availableGeometry();
    // The area is checked first because restoreGeometry moves the window as soon as it succeeds. A
    // missing key, an unreachable place or data Qt cannot read leads to the opening size below.
    if (!geometria.isEmpty() && areaRaggiungibile(area, schermi) && restoreGeometry(geometria))
        return;
    resize(DIMENSIONE_INIZIALE);
    centra();
}

void FinestraPrincipale::closeEvent(QCloseEvent* evento)
{
    if (m_ricordaGeometria) {
        QSettings impostazioni{QString(ORGANIZZAZIONE), QString(IDENTIFICATIVO)};
        impostazioni.setValue(CHIAVE_GEOMETRIA, saveGeometry());
        // The place in its normal state: a maximised window comes back maximised over it.
        const QRect normale = isMaximized() || isFullScreen() ? normalGeometry() : frameGeometry();
        impostazioni.setValue(CHIAVE_AREA, normale);
    }
    QMainWindow::closeEvent(evento);
}

} // namespace orvek::shell
