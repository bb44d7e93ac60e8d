/*
 * Shows a list of stored photos one at a time in a modal dialog. Choosing an index clears the
 * current picture at once and starts a coroutine that asks the archive for an address, downloads
 * the bytes, decodes them on a pool thread and stores the result in m_immagine. The drawing widget
 * reads that member through a pointer, so a change shows up only after update(). m_indice ties the
 * steps together: a load remembers the index it began with and gives up if another has been chosen
 * since.
 */
#include "modules/cantieri/ui/giornale/visore_foto.h"

#include "shared/immagini/immagini.h"
#include "shared/lib/esito.h"
#include "shared/nhost/archivio.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPromise>
#include <QScreen>
#include <QThreadPool>
#include <QVBoxLayout>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace orvek::cantieri {

namespace {

// Draws the current picture fitted and centred, on a dark ground.
class VistaFoto : public QWidget {
public:
    // The image is borrowed: the widget draws whatever the pointer holds at paint time, so the
    // owner must keep it alive while painting can happen.
    explicit VistaFoto(const QImage* immagine, QWidget* genitore)
        : QWidget(genitore), m_immagine(immagine)
    {
        setMinimumSize(640, 420);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), ui::NOTTE_950);
        // A null image, while loading or after a failed load, leaves just the dark ground.
        if (m_immagine->isNull())
            return;
        // Fits in logical pixels: 1600x1200 pixels at ratio 2 count as 800x600, which a 640x420
        // widget shows at 560x420 with 40 free on each side.
        const QSizeF misura = QSizeF(m_immagine->size() / m_immagine->devicePixelRatio())
                                  .scaled(QSizeF(size()), Qt::KeepAspectRatio);
        p.drawImage(
            QRectF(QPointF((width() - misura.width()) / 2, (height() - misura.height()) / 2),
                   misura),
            *m_immagine);
    }

private:
    const QImage* m_immagine;
};

} // namespace

// The arguments are taken by value so that they live in the coroutine across its suspensions. An
// empty address, a download that throws a standard exception or an empty answer gives a null
// image.
QCoro::Task<QImage> immagineIntera(QUrl indirizzo, QSize massima)
{
    if (indirizzo.isEmpty())
        co_return QImage();
    QByteArray byte;
    try {
        auto lettura = byteDiIndirizzo(indirizzo);
        byte = co_await lettura;
    } catch (const std::exception&) {
        co_return QImage();
    }
    if (byte.isEmpty())
        co_return QImage();
    // QPromise can only be moved; sharing it keeps the pool's task copyable and the promise alive
    // until the task ends.
    auto promessa = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> futuro = promessa->future();
    promessa->start();
    QThreadPool::globalInstance()->start([promessa, byte = std::move(byte), massima]() mutable {
        QImage immagine = immagini::decodificaEntro(byte, massima);
        // The file's bytes go before the picture is handed over.
        byte = QByteArray();
        // The result has to be added before finish(), which lets the awaiting coroutine go on.
        promessa->addResult(std::move(immagine));
        promessa->finish();
    });
    co_return co_await futuro;
}

VisoreFoto::VisoreFoto(QStringList foto, int indice, QWidget* genitore)
    : ui::Modal(QStringLiteral("Foto di cantiere"), genitore), m_foto(std::move(foto)),
      m_vista(new VistaFoto(&m_immagine, this)),
      m_precedente(new ui::Button(QStringLiteral("Precedente"), ui::VarianteButton::Secondario,
                                  ui::DimensioneButton::Md, this)),
      m_successiva(new ui::Button(QStringLiteral("Successiva"), ui::VarianteButton::Secondario,
                                  ui::DimensioneButton::Md, this))
{
    setObjectName(QStringLiteral("visoreFoto"));
    impostaLarghezza(ui::LarghezzaModal::Lg);
    m_vista->setAccessibleName(QStringLiteral("Foto di cantiere"));
    contenuto()->addWidget(m_vista);
    m_precedente->setAccessibleName(QStringLiteral("Foto precedente"));
    m_successiva->setAccessibleName(QStringLiteral("Foto successiva"));
    auto* chiudi = new ui::Button(QStringLiteral("Chiudi"), ui::VarianteButton::Fantasma,
                                  ui::DimensioneButton::Md, this);
    aggiungiAzione(m_precedente);
    aggiungiAzione(m_successiva);
    aggiungiAzione(chiudi);
    connect(m_precedente, &QPushButton::clicked, this, [this] { mostra(m_indice - 1); });
    connect(m_successiva, &QPushButton::clicked, this, [this] { mostra(m_indice + 1); });
    connect(chiudi, &QPushButton::clicked, this, [this] { impostaAperta(false); });
    connect(this, &ui::Modal::onChiudi, this, [this] { impostaAperta(false); });
    mostra(indice);
}

// An index out of range changes nothing, so callers may step past either end. With 3 photos, index
// 2 reads "3 di 3" and disables the next button, since 3 < 3 is false.
void VisoreFoto::mostra(int indice)
{
    if (m_foto.isEmpty() || indice < 0 || indice >= m_foto.size())
        return;
    // Set before carica, which compares its own index with this one after each wait.
    m_indice = indice;
    impostaDescrizione(QStringLiteral("%1 di %2").arg(indice + 1).arg(m_foto.size()));
    m_precedente->setEnabled(indice > 0);
    m_successiva->setEnabled(indice + 1 < m_foto.size());
    m_immagine = QImage();
    m_vista->update();
    carica(indice);
}

// With 1280x640 available and a ratio of 2, 1040x680 is cut to 1040x640 and becomes 2080x1280
// device pixels.
QSize VisoreFoto::misuraDecodifica() const
{
    // The screen's size bounds it too: a laptop's screen may be smaller than the viewer's most.
    QSize massima = MASSIMA;
    if (const QScreen* schermo = screen())
        massima = massima.boundedTo(schermo->availableSize());
    return massima * devicePixelRatioF();
}

QCoro::Task<void> VisoreFoto::carica(int indice)
{
    // The viewer may be destroyed during a wait, so after each one no member is touched until this
    // pointer has been checked.
    QPointer<VisoreFoto> io(this);
    // Read before the first wait, together with the decode size, so that both match even if the
    // window changes screen meanwhile.
    const qreal scala = devicePixelRatioF();
    const QSize massima = misuraDecodifica();
    // Stays empty without an archive or when the request fails; the load then ends with a null
    // image.
    QUrl indirizzo;
    if (const auto archivio = archivioAttivo()) {
        auto richiesta = esitoDi(archivio->url(m_foto[indice]));
        const auto esito = co_await richiesta;
        if (esito)
            indirizzo = *esito.valore;
    }
    // A later choice wins over an earlier answer.
    if (!io || indice != m_indice)
        co_return;
    auto lettura = immagineIntera(indirizzo, massima);
    QImage immagine = co_await lettura;
    // A later choice wins over an earlier answer.
    if (!io || indice != m_indice)
        co_return;
    immagine.setDevicePixelRatio(scala);
    m_immagine = std::move(immagine);
    m_vista->update();
    // Also emitted when the load failed, with a null immagine().
    Q_EMIT immagineCambiata();
}

// The arrows are consumed even at the first and last photo, where mostra ignores the step.
void VisoreFoto::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Left) {
        mostra(m_indice - 1);
        return;
    }
    if (evento->key() == Qt::Key_Right) {
        mostra(m_indice + 1);
        return;
    }
    ui::Modal::keyPressEvent(evento);
}

} // namespace orvek::cantieri
