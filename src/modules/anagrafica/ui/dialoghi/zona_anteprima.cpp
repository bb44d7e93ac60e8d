/*
 * Shows the preview of an attachment and accepts a file dropped onto it. The zone is in one of
 * three modes, empty, picture or PDF; each mostra method switches mode and removes the old
 * drawing, and impostaDisegno adds the new one when it is ready. It stores and opens nothing
 * itself: a drop and a click on the PDF link leave as signals for the owner.
 */
#include "modules/anagrafica/ui/dialoghi/zona_anteprima.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

namespace orvek::anagrafica {

namespace {

// The first dropped file, when it is a local one.
QString primoFile(const QMimeData* dati)
{
    // Only the first address counts: with several files dropped the others are ignored, and if the
    // first is not local the result is empty even when a later one is. fileAccettato refuses the
    // empty path.
    if (!dati || !dati->hasUrls() || dati->urls().isEmpty())
        return {};
    const QUrl primo = dati->urls().constFirst();
    return primo.isLocalFile() ? primo.toLocalFile() : QString();
}

} // namespace

ZonaAnteprima::ZonaAnteprima(QWidget* genitore) : QFrame(genitore)
{
    setObjectName(QStringLiteral("zonaAnteprima"));
    setAcceptDrops(true);
    setFixedWidth(LARGHEZZA);
    setAccessibleName(QStringLiteral("Anteprima — trascina qui il file"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(10, 12, 10, 12);
    colonna->setSpacing(10);

    auto* titolo = new QLabel(QStringLiteral("Anteprima — trascina qui il file"), this);
    titolo->setObjectName(QStringLiteral("titoloAnteprima"));
    QFont carattere = titolo->font();
    carattere.setCapitalization(QFont::AllUppercase);
    titolo->setFont(carattere);
    colonna->addWidget(titolo);

    m_vuota = new QLabel(
        QStringLiteral("Nessuna immagine. Trascina o allega tesserino, attestato o scansione."),
        this);
    m_vuota->setObjectName(QStringLiteral("anteprimaVuota"));
    m_vuota->setWordWrap(true);
    m_vuota->setAlignment(Qt::AlignCenter);
    m_vuota->setMinimumHeight(160);
    colonna->addWidget(m_vuota);

    m_immagine = new QLabel(this);
    m_immagine->setObjectName(QStringLiteral("anteprimaImmagine"));
    m_immagine->setAlignment(Qt::AlignCenter);
    m_immagine->setMaximumHeight(ALTEZZA_IMMAGINE);
    m_immagine->hide();
    colonna->addWidget(m_immagine);

    // The "#" target leads nowhere; it makes the text a link, so that a click or the keyboard
    // emits linkActivated, which is passed on as apriRichiesto.
    m_pdf =
        new QLabel(QStringLiteral("<a href=\"#\">Documento PDF — apri per consultarlo</a>"), this);
    m_pdf->setObjectName(QStringLiteral("apriPdfAnteprima"));
    m_pdf->setWordWrap(true);
    m_pdf->setAlignment(Qt::AlignCenter);
    m_pdf->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_pdf->setAccessibleName(QStringLiteral("Documento PDF — apri per consultarlo"));
    m_pdf->hide();
    colonna->addWidget(m_pdf);
    colonna->addStretch(1);

    connect(m_pdf, &QLabel::linkActivated, this, &ZonaAnteprima::apriRichiesto);
}

void ZonaAnteprima::mostraVuota()
{
    m_modo = Modo::Vuota;
    m_haDisegno = false;
    m_immagine->clear();
    m_immagine->hide();
    m_pdf->hide();
    m_vuota->show();
}

// Shows the picture label still without a picture; the alternative text is already there while the
// drawing is being prepared.
void ZonaAnteprima::mostraImmagine(const QString& testoAlternativo)
{
    m_modo = Modo::Immagine;
    m_haDisegno = false;
    m_immagine->clear();
    m_immagine->setAccessibleName(testoAlternativo);
    m_immagine->setToolTip(testoAlternativo);
    m_immagine->show();
    m_vuota->hide();
    m_pdf->hide();
}

// Uses both labels: the picture label for the first page and, below it, the link to open the
// document.
void ZonaAnteprima::mostraPdf()
{
    m_modo = Modo::Pdf;
    m_haDisegno = false;
    m_immagine->clear();
    m_immagine->setAccessibleName(QStringLiteral("Prima pagina del documento PDF"));
    m_immagine->setToolTip({});
    m_immagine->show();
    m_vuota->hide();
    m_pdf->show();
}

void ZonaAnteprima::impostaDisegno(const QImage& disegno)
{
    // A drawing that failed, or one that arrives after the zone was emptied, is dropped and the
    // current state stays.
    if (disegno.isNull() || m_modo == Modo::Vuota)
        return;
    m_haDisegno = true;
    m_immagine->setPixmap(QPixmap::fromImage(disegno));
}

bool ZonaAnteprima::fileAccettato(const QString& percorso)
{
    if (percorso.isEmpty())
        return false;
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(percorso);
    // Accepts types such as image/png by their prefix, and PDF also through types derived from it.
    return tipo.name().startsWith(u"image/") || tipo.inherits(QStringLiteral("application/pdf"));
}

void ZonaAnteprima::impostaTrascinamento(bool attivo)
{
    if (m_trascinamento == attivo)
        return;
    m_trascinamento = attivo;
    setProperty("trascinamento", attivo);
    // Qt does not reapply style rules by itself when a property used in a selector changes;
    // removing and applying the style again makes the highlighted border appear or go.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

// Without acceptance here Qt does not deliver the drop, so an unsuitable file gets neither the
// highlight nor a dropEvent.
void ZonaAnteprima::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!fileAccettato(primoFile(evento->mimeData())))
        return;
    evento->acceptProposedAction();
    impostaTrascinamento(true);
}

void ZonaAnteprima::dragLeaveEvent(QDragLeaveEvent* evento)
{
    QFrame::dragLeaveEvent(evento);
    impostaTrascinamento(false);
}

void ZonaAnteprima::dropEvent(QDropEvent* evento)
{
    // A drop is not followed by a leave event, so the highlight is removed here, before the check
    // that may return early.
    impostaTrascinamento(false);
    const QString percorso = primoFile(evento->mimeData());
    if (!fileAccettato(percorso))
        return;
    evento->acceptProposedAction();
    Q_EMIT fileLasciato(percorso);
}

} // namespace orvek::anagrafica
