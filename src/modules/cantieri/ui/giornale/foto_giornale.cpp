#include "modules/cantieri/ui/giornale/foto_giornale.h"

#include "modules/cantieri/data/scritture.h"
#include "modules/cantieri/ui/giornale/visore_foto.h"
#include "shared/immagini/immagini.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/nhost/query_client.h"
#include "shared/ui/button.h"
#include "shared/ui/flow_layout.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shell/dialoghi.h"

#include <QCache>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>
#include <qcoro/qcorofuture.h>

#include <deque>
#include <memory>

namespace orvek::cantieri {

namespace {

const QString FALLITO = QStringLiteral("Caricamento non riuscito.");

// Thumbnails asked of the archive at once: each is a few kilobytes, and more would only queue
// behind the same connections while the ones scrolled into view next wait.
constexpr int SCARICAMENTI_MASSIMI = 6;
// Threads decoding thumbnails, beside the window's: enough to keep up with the network, few
// enough to leave the machine to the rest of the program.
constexpr int DECODIFICHE_MASSIME = 2;

// Whether any of the widget lies inside the areas its ancestors show (a scroll area's viewport
// above all). Unlike visibleRegion(), siblings laid over it do not count: a thumbnail that was
// drawn is not skipped for a neighbour placed on it for a moment by a layout in progress.
bool dentroLaVista(const QWidget* widget)
{
    if (!widget->isVisible())
        return false;
    QRect area = widget->rect();
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        area.translate(w->pos());
        area &= w->parentWidget()->rect();
        if (area.isEmpty())
            return false;
    }
    return true;
}

QString chiaveCache(const QString& fileId, int lato)
{
    return fileId + QLatin1Char('@') + QString::number(lato);
}

// Asks the thumbnails of the journal, the ones drawn first: at most SCARICAMENTI_MASSIMI at
// once from the archive, at their size, decoded on a small pool of its own; one request per
// picture however many thumbnails wait for it. A turn that comes when no waiting thumbnail is in
// view any more is skipped. Results stay in the cache for the process.
class CaricatoreMiniature : public QObject {
public:
    static CaricatoreMiniature& processo()
    {
        // Owned by the application, so it goes before the event machinery does.
        static QPointer<CaricatoreMiniature> caricatore;
        if (!caricatore)
            caricatore = new CaricatoreMiniature(QCoreApplication::instance());
        return *caricatore;
    }

    const QImage* cerca(const QString& fileId, int lato)
    {
        controllaArchivio();
        return m_cache.object(chiaveCache(fileId, lato));
    }
    int quante() const { return static_cast<int>(m_cache.count()); }

    void richiedi(MiniaturaFoto* miniatura)
    {
        controllaArchivio();
        const QString chiave = chiaveCache(miniatura->fileId(), miniatura->lato());
        auto& attese = m_attese[chiave];
        const bool nuova = attese.isEmpty();
        attese.append(miniatura);
        if (nuova)
            m_coda.push_back({chiave, miniatura->fileId(), miniatura->lato()});
        // At the next turn of the loop: asked while painting, answered outside of it.
        if (!m_programmato) {
            m_programmato = true;
            QMetaObject::invokeMethod(this, &CaricatoreMiniature::avanza, Qt::QueuedConnection);
        }
    }

private:
    struct Richiesta {
        QString chiave;
        QString fileId;
        int lato = 0;
    };

    explicit CaricatoreMiniature(QObject* genitore) : QObject(genitore)
    {
        m_cache.setMaxCost(cacheMiniature::CAPIENZA_KB);
        m_decodifica.setMaxThreadCount(DECODIFICHE_MASSIME);
    }

    ~CaricatoreMiniature() override { m_decodifica.waitForDone(); }

    // The ids are the archive's own: another archive (another project, a test) starts afresh.
    void controllaArchivio()
    {
        const auto attivo = archivioAttivo();
        if (m_archivio.lock() == attivo)
            return;
        m_archivio = attivo;
        m_cache.clear();
        // Downloads from the old archive may never answer, or answer for ids that mean nothing
        // now: they no longer hold places in the queue, nor thumbnails waiting for them.
        ++m_generazione;
        m_inCorso = 0;
        m_coda.clear();
        m_attese.clear();
    }

    void avanza()
    {
        m_programmato = false;
        while (m_inCorso < SCARICAMENTI_MASSIMI && !m_coda.empty()) {
            const Richiesta richiesta = m_coda.front();
            m_coda.pop_front();
            auto trovate = m_attese.find(richiesta.chiave);
            if (trovate == m_attese.end())
                continue;
            QList<QPointer<MiniaturaFoto>> inVista;
            for (const auto& miniatura : std::as_const(*trovate)) {
                if (!miniatura)
                    continue;
                if (!dentroLaVista(miniatura))
                    miniatura->rinvia();
                else
                    inVista.append(miniatura);
            }
            if (inVista.isEmpty()) {
                m_attese.erase(trovate);
                continue;
            }
            *trovate = inVista;
            if (const QImage* pronta = m_cache.object(richiesta.chiave)) {
                consegna(richiesta.chiave, *pronta);
                continue;
            }
            ++m_inCorso;
            scarica(richiesta);
        }
    }

    QCoro::Task<void> scarica(Richiesta richiesta)
    {
        QPointer<CaricatoreMiniature> io(this);
        const quint64 generazione = m_generazione;
        const auto archivio = archivioAttivo();
        QImage immagine;
        if (archivio) {
            auto lettura = esitoDi(
                archivio->miniatura(richiesta.fileId, QSize(richiesta.lato, richiesta.lato)));
            const auto byte = co_await lettura;
            if (io && byte && !byte.valore->isEmpty()) {
                auto decodifica = QtConcurrent::run(
                    &io->m_decodifica, [contenuto = *byte.valore, lato = richiesta.lato] {
                        return decodificaMiniatura(contenuto, lato);
                    });
                immagine = co_await decodifica;
            }
        }
        if (!io || generazione != m_generazione)
            co_return;
        --m_inCorso;
        // An answer for an archive no longer active is for ids that mean nothing now.
        if (!immagine.isNull() && archivio == archivioAttivo())
            m_cache.insert(richiesta.chiave, new QImage(immagine),
                           qMax<qsizetype>(1, immagine.sizeInBytes() / 1024));
        consegna(richiesta.chiave, immagine);
        avanza();
    }

    // A failed picture leaves its thumbnails blank; they do not ask again while they live.
    void consegna(const QString& chiave, const QImage& immagine)
    {
        const auto attese = m_attese.take(chiave);
        for (const auto& miniatura : attese) {
            if (miniatura)
                miniatura->impostaImmagine(immagine);
        }
    }

    QCache<QString, QImage> m_cache;
    std::weak_ptr<Archivio> m_archivio;
    QHash<QString, QList<QPointer<MiniaturaFoto>>> m_attese;
    std::deque<Richiesta> m_coda;
    QThreadPool m_decodifica;
    int m_inCorso = 0;
    quint64 m_generazione = 0;
    bool m_programmato = false;
};

// Store the file, then attach it: once stored it must be attached even if the panel that asked
// has gone meanwhile, so nothing here depends on it.
QCoro::Task<void> caricaEAllega(QString cantiereId, QString voceId, FileDaCaricare file)
{
    auto archivio = archivioAttivo();
    if (!archivio)
        throw Errore(FALLITO);
    auto caricamento = archivio->carica(std::move(file), QStringLiteral("cantieri"));
    const FileArchiviato archiviato = co_await caricamento;
    auto allegato =
        aggiungiAllegato(queryClient(), cantiereId, NuovoAllegato{voceId, archiviato.id, {}});
    co_await allegato;
}

} // namespace

QImage decodificaMiniatura(const QByteArray& byte, int lato)
{
    return immagini::decodificaCoprendo(byte, QSize(lato, lato));
}

namespace cacheMiniature {

const QImage* cerca(const QString& fileId, int lato)
{
    return CaricatoreMiniature::processo().cerca(fileId, lato);
}

int quante()
{
    return CaricatoreMiniature::processo().quante();
}

} // namespace cacheMiniature

// --- PulsanteRimuoviFoto ---

PulsanteRimuoviFoto::PulsanteRimuoviFoto(QWidget* genitore) : QAbstractButton(genitore)
{
    setObjectName(QStringLiteral("rimuoviFoto"));
    setAccessibleName(QStringLiteral("Rimuovi foto"));
    setToolTip(QStringLiteral("Rimuovi foto"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void PulsanteRimuoviFoto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hasFocus() ? QPen(ui::CANTIERE_500, 2) : Qt::NoPen);
    p.setBrush(ui::NOTTE_900);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    const int lato = 10;
    p.drawPixmap((width() - lato) / 2, (height() - lato) / 2,
                 ui::pixmapSimbolo(ui::Simbolo::Chiudi, ui::BIANCO, lato, devicePixelRatioF()));
}

// --- MiniaturaFoto ---

MiniaturaFoto::MiniaturaFoto(const AllegatoGiornale& allegato, QWidget* genitore)
    : QAbstractButton(genitore), m_id(allegato.id), m_fileId(allegato.file_id),
      m_rimuovi(new PulsanteRimuoviFoto(this))
{
    setObjectName(QStringLiteral("miniaturaFoto"));
    const QString testo = allegato.didascalia && !allegato.didascalia->trimmed().isEmpty()
                              ? *allegato.didascalia
                              : QStringLiteral("Foto di cantiere");
    setAccessibleName(testo);
    setToolTip(testo);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(LATO, LATO);
    // Always shown: a touch screen has no hover to reveal it.
    m_rimuovi->move(LATO - m_rimuovi->width() - 4, 4);
    connect(m_rimuovi, &QAbstractButton::clicked, this,
            [this] { Q_EMIT rimozioneRichiesta(m_id); });
    // Seen before: drawn at once, nothing asked.
    if (const QImage* pronta = cacheMiniature::cerca(m_fileId, lato())) {
        m_immagine = *pronta;
        m_chiesta = true;
    }
}

void MiniaturaFoto::impostaImmagine(const QImage& immagine)
{
    m_immagine = immagine;
    m_chiesta = true;
    update();
}

int MiniaturaFoto::lato() const
{
    return qCeil(LATO * devicePixelRatioF());
}

void MiniaturaFoto::paintEvent(QPaintEvent*)
{
    // Drawn means in view: now is the time to ask for the picture.
    if (!m_chiesta && !m_fileId.isEmpty()) {
        m_chiesta = true;
        CaricatoreMiniature::processo().richiedi(this);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(forma, ui::CEMENTO_100);
    if (!m_immagine.isNull()) {
        // Cover the square, cropping the longer side around the centre.
        const QSizeF coperta =
            QSizeF(m_immagine.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF bersaglio((width() - coperta.width()) / 2, (height() - coperta.height()) / 2,
                               coperta.width(), coperta.height());
        p.save();
        p.setClipPath(forma);
        p.drawImage(bersaglio, m_immagine);
        p.restore();
    }
    p.setPen(hasFocus() ? QPen(ui::CANTIERE_500, 2) : QPen(ui::CEMENTO_200, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
}

void MiniaturaFoto::keyPressEvent(QKeyEvent* evento)
{
    // Enter opens the photo, as Space does for every button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(evento);
}

// --- FotoGiornale ---

FotoGiornale::FotoGiornale(QString cantiereId, QString voceId,
                           const QList<AllegatoGiornale>& allegati, QWidget* genitore)
    : QWidget(genitore), m_cantiereId(std::move(cantiereId)), m_voceId(std::move(voceId))
{
    setObjectName(QStringLiteral("fotoGiornale"));
    setAccessibleName(QStringLiteral("Foto della giornata"));
    setAcceptDrops(true);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(8, 8, 8, 8);
    colonna->setSpacing(8);

    m_fila = new QWidget(this);
    // However many photos, each stays whole with its remove button: the row wraps.
    m_rigaMiniature = new ui::FlowLayout(m_fila);
    colonna->addWidget(m_fila);

    m_aggiungi = new ui::Button(QStringLiteral("Aggiungi o trascina foto"),
                                ui::VarianteButton::Fantasma, ui::DimensioneButton::Sm, this);
    m_aggiungi->impostaIconaSinistra(ui::Simbolo::Fotocamera);
    colonna->addWidget(m_aggiungi, 0, Qt::AlignLeft);
    connect(m_aggiungi, &QPushButton::clicked, this, &FotoGiornale::scegli);

    m_errore = new QLabel(this);
    m_errore->setObjectName(QStringLiteral("erroreFotoGiornale"));
    m_errore->setWordWrap(true);
    m_errore->hide();
    colonna->addWidget(m_errore);

    impostaAllegati(allegati);
}

QList<MiniaturaFoto*> FotoGiornale::miniature() const
{
    return m_fila->findChildren<MiniaturaFoto*>();
}

void FotoGiornale::impostaAllegati(const QList<AllegatoGiornale>& allegati)
{
    m_allegati = allegati;
    for (MiniaturaFoto* m : miniature())
        delete m;
    for (const AllegatoGiornale& a : m_allegati) {
        auto* miniatura = new MiniaturaFoto(a, m_fila);
        connect(miniatura, &MiniaturaFoto::rimozioneRichiesta, this,
                [this](const QString& id) { rimuovi(id); });
        connect(miniatura, &QAbstractButton::clicked, this,
                [this, miniatura] { apriVisore(miniature().indexOf(miniatura)); });
        m_rigaMiniature->addWidget(miniatura);
    }
    m_fila->setVisible(!m_allegati.isEmpty());
    aggiornaPulsante();
}

VisoreFoto* FotoGiornale::visore() const
{
    return m_visore;
}

void FotoGiornale::apriVisore(int indice)
{
    QStringList foto;
    for (const MiniaturaFoto* m : miniature())
        foto.append(m->fileId());
    delete m_visore;
    m_visore = new VisoreFoto(std::move(foto), indice, window());
    m_visore->setAttribute(Qt::WA_DeleteOnClose);
    m_visore->impostaAperta(true);
}

void FotoGiornale::aggiornaPulsante()
{
    m_aggiungi->setText(m_allegati.isEmpty() ? QStringLiteral("Aggiungi o trascina foto")
                                             : QStringLiteral("Altre foto"));
    m_aggiungi->impostaInCaricamento(m_caricamenti > 0);
}

void FotoGiornale::scegli()
{
    QStringList percorsi;
    try {
        percorsi = shell::Dialoghi::apriImmagini(window(), QStringLiteral("Aggiungi foto"));
    } catch (const Errore& e) {
        m_errore->setText(e.messaggio());
        m_errore->show();
        return;
    }
    carica(percorsi);
}

QCoro::Task<void> FotoGiornale::carica(QStringList percorsi)
{
    if (percorsi.isEmpty())
        co_return;
    QPointer<FotoGiornale> io(this);
    m_errore->clear();
    m_errore->hide();
    // The button spins from the choice on, while the files are read.
    ++m_caricamenti;
    aggiornaPulsante();
    // A phone photo is several megabytes, a chosen file may sit on a slow share: read them off
    // the window's thread, then send them all together.
    auto lettura = QtConcurrent::run([percorsi] {
        QMimeDatabase tipi;
        QList<std::optional<FileDaCaricare>> letti;
        for (const QString& percorso : percorsi) {
            QFile file(percorso);
            if (!file.open(QIODevice::ReadOnly)) {
                letti.append(std::nullopt);
                continue;
            }
            QByteArray contenuto = file.readAll();
            const QString tipo = tipi.mimeTypeForFileNameAndData(percorso, contenuto).name();
            letti.append(
                FileDaCaricare{QFileInfo(percorso).fileName(), tipo, std::move(contenuto)});
        }
        return letti;
    });
    const QList<std::optional<FileDaCaricare>> letti = co_await lettura;
    if (!io)
        co_return;
    --m_caricamenti;
    QString illeggibile;
    for (qsizetype i = 0; i < letti.size(); ++i) {
        // A file that cannot be read is not sent: an empty photo would be stored in its place.
        if (!letti.at(i))
            illeggibile = QStringLiteral("Impossibile leggere il file %1.")
                              .arg(QFileInfo(percorsi.at(i)).fileName());
        else
            caricaFile(*letti.at(i));
    }
    aggiornaPulsante();
    if (!illeggibile.isEmpty()) {
        m_errore->setText(illeggibile);
        m_errore->show();
    }
}

QCoro::Task<void> FotoGiornale::caricaFile(FileDaCaricare file)
{
    QPointer<FotoGiornale> io(this);
    ++m_caricamenti;
    aggiornaPulsante();
    auto caricamento = esitoDi(caricaEAllega(m_cantiereId, m_voceId, std::move(file)));
    const auto esito = co_await caricamento;
    if (!io)
        co_return;
    --m_caricamenti;
    aggiornaPulsante();
    if (!esito) {
        QString messaggio = messaggioDi(esito.errore, FALLITO);
        if (messaggio.trimmed().isEmpty())
            messaggio = FALLITO;
        m_errore->setText(messaggio);
        m_errore->show();
    }
}

QCoro::Task<void> FotoGiornale::rimuovi(QString idAllegato)
{
    // A failed removal says nothing: the photo simply stays.
    auto rimozione = esitoDi(eliminaAllegato(queryClient(), m_cantiereId, idAllegato));
    co_await rimozione;
}

void FotoGiornale::paintEvent(QPaintEvent*)
{
    if (!m_trascinamento)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen bordo(ui::CANTIERE_500, 2, Qt::DashLine);
    p.setPen(bordo);
    p.setBrush(ui::CANTIERE_50);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
}

void FotoGiornale::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!evento->mimeData()->hasUrls())
        return;
    evento->acceptProposedAction();
    m_trascinamento = true;
    update();
}

void FotoGiornale::dragMoveEvent(QDragMoveEvent* evento)
{
    evento->acceptProposedAction();
}

void FotoGiornale::dragLeaveEvent(QDragLeaveEvent*)
{
    m_trascinamento = false;
    update();
}

void FotoGiornale::dropEvent(QDropEvent* evento)
{
    m_trascinamento = false;
    update();
    QMimeDatabase tipi;
    QStringList immagini;
    for (const QUrl& indirizzo : evento->mimeData()->urls()) {
        if (!indirizzo.isLocalFile())
            continue;
        const QString percorso = indirizzo.toLocalFile();
        // Anything but a picture is left out without a word.
        if (tipi.mimeTypeForFile(percorso).name().startsWith(QLatin1StringView("image/")))
            immagini << percorso;
    }
    evento->acceptProposedAction();
    carica(immagini);
}

} // namespace orvek::cantieri
