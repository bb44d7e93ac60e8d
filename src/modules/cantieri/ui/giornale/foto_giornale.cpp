#include "modules/cantieri/ui/giornale/foto_giornale.h"

#include "modules/cantieri/data/scritture.h"
#include "modules/cantieri/ui/giornale/visore_foto.h"
#include "shared/lib/errore.h"
#include "shared/lib/esito.h"
#include "shared/nhost/query_client.h"
#include "shared/nhost/rete.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"
#include "shared/ui/simboli.h"
#include "shell/dialoghi.h"

#include <QBuffer>
#include <QCache>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMimeDatabase>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <memory>
#include <vector>

namespace orvek::cantieri {

namespace {

const QString FALLITO = QStringLiteral("Caricamento non riuscito.");

// Decoded thumbnails by stored-file id and side: a few dozen photos at 80 px are a few MB.
QCache<QString, QImage>& cacheMiniature()
{
    static QCache<QString, QImage> cache(200);
    return cache;
}

QString chiaveCache(const QString& fileId, int lato)
{
    return fileId + QLatin1Char('@') + QString::number(lato);
}

} // namespace

QCoro::Task<QByteArray> byteDiIndirizzo(QUrl indirizzo)
{
    if (auto archivio = archivioAttivo()) {
        if (auto file = archivio->leggiInMemoria(indirizzo))
            co_return file->contenuto;
    }
    auto scambio = Rete::processo().scambia(QNetworkRequest(indirizzo), "GET", {});
    const RispostaHttp risposta = co_await scambio;
    if (risposta.stato < 200 || risposta.stato >= 300)
        co_return QByteArray();
    co_return risposta.corpo;
}

namespace {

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
    QBuffer buffer;
    buffer.setData(byte);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    QSize dimensione = lettore.size();
    if (dimensione.isValid() && !dimensione.isEmpty()) {
        // EXIF rotation swaps the sides after scaling.
        if (lettore.transformation() & QImageIOHandler::TransformationRotate90)
            dimensione.transpose();
        const QSize coperta = dimensione.scaled(lato, lato, Qt::KeepAspectRatioByExpanding);
        if (coperta.width() < dimensione.width()) {
            QSize scalata = coperta;
            if (lettore.transformation() & QImageIOHandler::TransformationRotate90)
                scalata.transpose();
            lettore.setScaledSize(scalata);
        }
    }
    QImage immagine = lettore.read();
    if (immagine.isNull())
        return {};
    if (immagine.width() > lato || immagine.height() > lato) {
        const QSize coperta = immagine.size().scaled(lato, lato, Qt::KeepAspectRatioByExpanding);
        if (coperta != immagine.size())
            immagine = immagine.scaled(coperta, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        immagine = immagine.copy((immagine.width() - qMin(lato, immagine.width())) / 2,
                                 (immagine.height() - qMin(lato, immagine.height())) / 2,
                                 qMin(lato, immagine.width()), qMin(lato, immagine.height()));
    }
    return immagine;
}

QCoro::Task<QImage> miniaturaDi(QString fileId, QUrl indirizzo, int lato)
{
    const QString chiave = chiaveCache(fileId, lato);
    if (const QImage* pronta = cacheMiniature().object(chiave))
        co_return *pronta;
    QByteArray byte;
    try {
        auto lettura = byteDiIndirizzo(indirizzo);
        byte = co_await lettura;
    } catch (const std::exception&) {
        co_return QImage();
    }
    if (byte.isEmpty())
        co_return QImage();
    auto promessa = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> futuro = promessa->future();
    promessa->start();
    QThreadPool::globalInstance()->start([promessa, byte = std::move(byte), lato] {
        promessa->addResult(decodificaMiniatura(byte, lato));
        promessa->finish();
    });
    const QImage immagine = co_await futuro;
    if (!immagine.isNull())
        cacheMiniature().insert(chiave, new QImage(immagine),
                                qMax<qsizetype>(1, immagine.sizeInBytes() / 25600));
    co_return immagine;
}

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
    m_rimuovi->move(LATO - m_rimuovi->width() - 4, 4);
    m_rimuovi->hide();
    m_rimuovi->installEventFilter(this);
    connect(m_rimuovi, &QAbstractButton::clicked, this,
            [this] { Q_EMIT rimozioneRichiesta(m_id); });
}

void MiniaturaFoto::impostaImmagine(const QImage& immagine)
{
    m_immagine = immagine;
    update();
}

void MiniaturaFoto::paintEvent(QPaintEvent*)
{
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

void MiniaturaFoto::enterEvent(QEnterEvent* evento)
{
    QAbstractButton::enterEvent(evento);
    aggiornaRimuovi();
}

void MiniaturaFoto::leaveEvent(QEvent* evento)
{
    QAbstractButton::leaveEvent(evento);
    aggiornaRimuovi();
}

void MiniaturaFoto::focusInEvent(QFocusEvent* evento)
{
    QAbstractButton::focusInEvent(evento);
    aggiornaRimuovi();
}

void MiniaturaFoto::focusOutEvent(QFocusEvent* evento)
{
    QAbstractButton::focusOutEvent(evento);
    aggiornaRimuovi();
}

bool MiniaturaFoto::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_rimuovi &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        aggiornaRimuovi();
    return QAbstractButton::eventFilter(oggetto, evento);
}

void MiniaturaFoto::aggiornaRimuovi()
{
    m_rimuovi->setVisible(underMouse() || hasFocus() || m_rimuovi->hasFocus());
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
    m_rigaMiniature = new QHBoxLayout(m_fila);
    m_rigaMiniature->setContentsMargins(0, 0, 0, 0);
    m_rigaMiniature->setSpacing(8);
    m_rigaMiniature->addStretch(1);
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
    ++m_generazione;
    m_allegati = allegati;
    for (MiniaturaFoto* m : miniature())
        delete m;
    for (const AllegatoGiornale& a : m_allegati) {
        auto* miniatura = new MiniaturaFoto(a, m_fila);
        connect(miniatura, &MiniaturaFoto::rimozioneRichiesta, this,
                [this](const QString& id) { rimuovi(id); });
        connect(miniatura, &QAbstractButton::clicked, this,
                [this, miniatura] { apriVisore(miniature().indexOf(miniatura)); });
        m_rigaMiniature->insertWidget(m_rigaMiniature->count() - 1, miniatura);
    }
    m_fila->setVisible(!m_allegati.isEmpty());
    aggiornaPulsante();
    chiediIndirizzi();
}

QCoro::Task<void> FotoGiornale::chiediIndirizzi()
{
    const int generazione = m_generazione;
    QPointer<FotoGiornale> io(this);
    auto archivio = archivioAttivo();
    QStringList fileIds;
    for (const AllegatoGiornale& a : m_allegati)
        fileIds << a.file_id;
    // All asked at once; the map changes in one step once every one has answered.
    std::vector<QCoro::Task<Esito<QUrl>>> richieste;
    if (archivio) {
        for (const QString& id : fileIds)
            richieste.push_back(esitoDi(archivio->url(id)));
    }
    QHash<QString, QUrl> indirizzi;
    for (std::size_t i = 0; i < richieste.size(); ++i) {
        const Esito<QUrl> esito = co_await richieste[i];
        indirizzi.insert(fileIds[static_cast<qsizetype>(i)], esito ? *esito.valore : QUrl());
    }
    if (!io || generazione != m_generazione)
        co_return;
    m_indirizzi = std::move(indirizzi);
    for (MiniaturaFoto* m : miniature()) {
        const QUrl indirizzo = m_indirizzi.value(m->fileId());
        if (!indirizzo.isEmpty())
            mostraMiniatura(m, indirizzo);
    }
}

QCoro::Task<void> FotoGiornale::mostraMiniatura(QPointer<MiniaturaFoto> miniatura, QUrl indirizzo)
{
    const int lato = qCeil(MiniaturaFoto::LATO * devicePixelRatioF());
    auto lettura = miniaturaDi(miniatura->fileId(), indirizzo, lato);
    const QImage immagine = co_await lettura;
    if (miniatura)
        miniatura->impostaImmagine(immagine);
}

VisoreFoto* FotoGiornale::visore() const
{
    return m_visore;
}

void FotoGiornale::apriVisore(int indice)
{
    QList<FotoDaVedere> foto;
    for (const MiniaturaFoto* m : miniature())
        foto.append({m->fileId(), m_indirizzi.value(m->fileId())});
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
