// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "weather/consulta.h"

#include <QEventLoop>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

QByteArray segmento_ciudad(const QString &ciudad_texto)
{
    QString ciudad_query = ciudad_texto;
    ciudad_query.replace(u' ', u'+');
    // Sub-delimiters, ":" and "@" may stand in a segment; everything else that
    // is not unreserved ("/", "?", "#", "%", non-ASCII ...) is encoded.
    return QUrl::toPercentEncoding(ciudad_query, "!$&'()*+,;=:@");
}

QUrl url_consulta(const QString &base, const QString &ciudad_texto)
{
    // Parsed from its encoded form so that the segment is not encoded again.
    return QUrl::fromEncoded(base.toUtf8() + '/' + segmento_ciudad(ciudad_texto) + "?format=j1",
                             QUrl::StrictMode);
}

QByteArray cuerpo_utf8(const QByteArray &cuerpo, const QByteArray &content_type)
{
    for (const QByteArray &parametro : content_type.split(';')) {
        const QByteArray limpio = parametro.trimmed();
        if (!limpio.toLower().startsWith("charset="))
            continue;
        const QByteArray charset = limpio.mid(8).replace('"', QByteArray()).trimmed();
        QStringDecoder decodificador(charset.constData());
        if (!decodificador.isValid() || decodificador.name() == QByteArrayLiteral("UTF-8"))
            return cuerpo;
        return QString(decodificador.decode(cuerpo)).toUtf8();
    }
    return cuerpo;
}

QSslError error_tls_principal(const QList<QSslError> &errores)
{
    const QSslError primero = errores.value(0);
    if (primero.error() == QSslError::CertificateUntrusted && primero.certificate().isSelfSigned())
        return QSslError(QSslError::SelfSignedCertificate, primero.certificate());
    return primero;
}

QSslConfiguration configuracion_tls()
{
    // HTTP/1.1 only. A request that allows HTTP/2 makes Qt 6.4 race a host's
    // IPv6 and IPv4 addresses on one socket that tries them in turn, each for
    // 30 s, and then drop that socket's errors: an answer cut off ends only
    // at the time-out, and an IPv6 address that never answers hides a working
    // IPv4 one. Over HTTP/1.1 Qt races the two on sockets of their own.
    // Offering HTTP/1.1 alone also keeps the connection opened ahead the one
    // the queries use.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    return tls;
}

namespace {

// Set on a manager while the connection opened ahead is being made.
const char *const CONEXION_EN_CURSO = "clima_conexion_en_curso";
// Set when that connection was abandoned while it was being made (the window
// was closed): the query that waited for it is abandoned too.
const char *const CONEXION_CANCELADA = "clima_conexion_cancelada";

// "10" for 10000 ms, "1.5" for 1500 ms.
QString segundos(int ms)
{
    return QString::number(ms / 1000.0);
}

// A GET sent while the connection opened ahead is still being made would get
// a second connection of its own; so it waits for the first, as long as
// making a connection may take. Empty when the GET may go, else why not.
QString esperar_conexion(QNetworkAccessManager &red, int espera_ms)
{
    if (red.property(CONEXION_EN_CURSO).toBool()) {
        QEventLoop espera;
        QObject::connect(&red, &QNetworkAccessManager::finished, &espera, &QEventLoop::quit);
        // A timer of this scope: a single-shot one would still wake the
        // program when it expires, long after the wait.
        QTimer plazo;
        plazo.setSingleShot(true);
        QObject::connect(&plazo, &QTimer::timeout, &espera, &QEventLoop::quit);
        plazo.start(espera_ms);
        espera.exec();
        if (red.property(CONEXION_EN_CURSO).toBool()) {
            // Given up on when it hangs: later queries make their own.
            red.setProperty(CONEXION_EN_CURSO, false);
            return QStringLiteral("la conexión con el servicio superó el plazo de %1 s")
                .arg(segundos(espera_ms));
        }
    }
    QString cancelada = red.property(CONEXION_CANCELADA).toString();
    red.setProperty(CONEXION_CANCELADA, QVariant());
    return cancelada;
}

} // namespace

void abrir_conexion(QNetworkAccessManager &red, const QUrl &base)
{
    red.setProperty(CONEXION_EN_CURSO, true);
    // Nothing else is asked of the manager until it is done, so the first
    // reply to finish is the connection's, made, failed or abandoned.
    QObject::connect(
        &red, &QNetworkAccessManager::finished, &red,
        [&red](QNetworkReply *conexion) {
            red.setProperty(CONEXION_EN_CURSO, false);
            if (conexion->error() == QNetworkReply::OperationCanceledError)
                red.setProperty(CONEXION_CANCELADA, conexion->errorString());
        },
        Qt::SingleShotConnection);
    red.connectToHostEncrypted(base.host(), quint16(base.port(443)), configuracion_tls());
}

RespuestaServicio pedir_j1(QNetworkAccessManager &red, const QUrl &url, const Plazos &plazos)
{
    if (const QString error = esperar_conexion(red, plazos.espera_ms); !error.isEmpty()) {
        RespuestaServicio r;
        r.error = error;
        return r;
    }

    QNetworkRequest peticion(url);
    peticion.setSslConfiguration(configuracion_tls());
    peticion.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
    peticion.setTransferTimeout(plazos.espera_ms);

    const std::unique_ptr<QNetworkReply> respuesta(red.get(peticion));
    QList<QSslError> errores_tls;
    QObject::connect(respuesta.get(), &QNetworkReply::sslErrors,
                     [&errores_tls](const QList<QSslError> &errores) { errores_tls = errores; });
    QEventLoop espera;
    QObject::connect(respuesta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // A service that keeps dripping bytes never trips the per-wait time-out.
    bool plazo_vencido = false;
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, respuesta.get(), [&] {
        plazo_vencido = true;
        respuesta->abort();
    });
    plazo.start(plazos.consulta_ms);
    if (!respuesta->isFinished())
        espera.exec();
    if (!respuesta->isFinished())
        respuesta->abort(); // the application is quitting

    RespuestaServicio r;
    const auto error_red = respuesta->error();
    if (error_red == QNetworkReply::InsecureRedirectError
        || error_red == QNetworkReply::TooManyRedirectsError) {
        r.error = respuesta->errorString(); // the answer was only ever a redirect
        return r;
    }
    const QVariant estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect followed by a request that failed on the way (refused,
    // untrusted, timed out) keeps the redirect's status, yet no final answer
    // ever came.
    const bool redireccion_fallida = estado.toInt() / 100 == 3 && error_red > QNetworkReply::NoError
                                     && error_red < QNetworkReply::ContentAccessDenied;
    if (estado.isValid() && estado.toInt() != 200 && !redireccion_fallida) {
        r.resultado = RespuestaServicio::Resultado::ErrorServicio;
        return r;
    }
    if (error_red != QNetworkReply::NoError) {
        r.error = plazo_vencido ? QStringLiteral("la consulta superó el plazo de %1 s")
                                      .arg(segundos(plazos.consulta_ms))
                                : respuesta->errorString();
        // The description names the TLS library's first certificate error.
        if (error_red == QNetworkReply::SslHandshakeFailedError && !errores_tls.isEmpty())
            r.error.replace(errores_tls.first().errorString(),
                            error_tls_principal(errores_tls).errorString());
        return r;
    }
    QJsonParseError error_json;
    r.documento = QJsonDocument::fromJson(
        cuerpo_utf8(respuesta->readAll(),
                    respuesta->header(QNetworkRequest::ContentTypeHeader).toByteArray()),
        &error_json);
    if (error_json.error != QJsonParseError::NoError) {
        r.error = QStringLiteral("respuesta no JSON: %1 (posición %2)")
                      .arg(error_json.errorString())
                      .arg(error_json.offset);
        return r;
    }
    r.resultado = RespuestaServicio::Resultado::Documento;
    return r;
}
