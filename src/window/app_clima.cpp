// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "window/app_clima.h"

#include "comun/archivo.h"
#include "comun/consola.h"
#include "settings/colocacion.h"
#include "settings/config.h"
#include "system/aviso_despertar.h"
#include "system/aviso_red.h"
#include "weather/archivos_reporte.h"
#include "weather/consulta.h"
#include "weather/pronostico.h"
#include "weather/reporte.h"
#include "window/archivos_stream.h"
#include "window/barra_oscura.h"
#include "window/estilos.h"
#include "window/etiqueta_emoji.h"
#include "window/paleta_oscura.h"
#include "window/primer_cuadro.h"
#include "window/retencion_entrada.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char *const ESTADO_INICIAL = "Listo. Actualización automática cada 10 minutos.";
const char *const ESTADO_ACTUALIZADO =
    "Archivos actualizados correctamente (clima.html, temperatura.txt, humedad.txt)";
const char *const ESTADO_ERROR_SERVICIO = "Error al conectar con el servicio.";
const char *const ESTADO_ERROR_RED = "Sin conexión a internet o error de red.";
const char *const ESTADO_ERROR_DATOS = "Error procesando la información climática.";
const char *const SIN_ACTUALIZACIONES = "Sin actualizaciones todavía";
constexpr QSize TAMANO_MINIMO(450, 650);
constexpr int ANCHO_POR_DEFECTO = 500;
// Room on Wayland for what the desktop draws and does not tell of, since the
// available area there is the whole output: a title bar of its own (sway,
// which also centres the window without it) or a panel (weston).
constexpr QMargins MARCO_DEL_SERVIDOR(0, 32, 0, 32);
// A window that is not drawn (on another desktop) listens to the system after this.
constexpr int ESPERA_PRIMER_CUADRO_MS = 5'000;

template<typename Etiqueta = QLabel>
Etiqueta *etiqueta(const QString &nombre, const QString &texto, const char *estilo, QWidget *padre)
{
    auto *lbl = new Etiqueta(texto, padre);
    lbl->setObjectName(nombre);
    lbl->setStyleSheet(QString::fromUtf8(estilo));
    // Texts from the user and the service are shown as they are, never as markup.
    lbl->setTextFormat(Qt::PlainText);
    return lbl;
}

// The labels that change are known to assistive technology by a fixed name,
// so their text goes in the description too; setting it announces the change.
void mostrar(QLabel *lbl, const QString &texto)
{
    lbl->setText(texto);
    lbl->setAccessibleDescription(texto);
}

// Where the platform tells no window its position nor lets it choose one.
bool posicion_desconocida()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

AppClima::AppClima() : ajustes(ajustes_ventana())
{
    // Qt's accessibility looks for the session bus at the first label. On an
    // X display without one, libdbus forks to start one, and every page the
    // program wrote before that fork faults again on its next write: asked
    // now, before the connection below fills the heap.
    QAccessible::isActive();
    // The desktop entry's name, before the native window exists: the Wayland
    // app id, by which docks find the entry's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.clima.Clima"));
    // Also for the frame Qt draws where the desktop draws none.
    QApplication::setPalette(paleta_oscura());
    // The connection to the service (name lookup, TCP, TLS) is made while the
    // window is built, and the first query finds it open.
    red = new QNetworkAccessManager(this);
    abrir_conexion(*red, QUrl(ajustes.servicio));

    setWindowTitle(QStringLiteral("Clima MIRAVELO"));

    const ValoresInicio inicio = valores_inicio(cargar_config());
    ciudad_inicial = inicio.ciudad;
    aplicar_geometria(inicio.geometria);
    setMinimumSize(TAMANO_MINIMO);

    setStyleSheet(QString::fromUtf8(estilos::VENTANA));
    setWindowIcon(crear_icono_sol());
    construir_widgets();
    ajustar_minimo();
    pedir_barra_oscura(this);

    // Refreshes like the "Actualizar" button; a query already running makes it wait.
    auto *atajo_actualizar = new QShortcut(this);
    atajo_actualizar->setKeys({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    connect(atajo_actualizar, &QShortcut::activated, this, &AppClima::consultar_clima);

    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &AppClima::consultar_clima);
    timer->start(ajustes.plazos.intervalo_ms);

    consultar_clima();
    construyendo = false;
    // None of it is needed to show the window, and a slow system bus must not
    // delay it: after the first frame.
    tras_primer_cuadro(this, ESPERA_PRIMER_CUADRO_MS, [this] {
        // Its frame is known once it is drawn.
        if (!lugar_guardado)
            aplicar_geometria(std::nullopt);
        vigilar_sistema();
    });
}

void AppClima::vigilar_sistema()
{
    aviso_red = new AvisoRed(ajustes.plazos.asentamiento_red_ms, ajustes.plazos.reintento_red_ms,
                             this);
    connect(aviso_red, &AvisoRed::red_recuperada, this, &AppClima::consultar_clima);
    aviso_red->seguir_al_sistema();

    auto *despertar = new AvisoDespertar(this);
    connect(despertar, &AvisoDespertar::despertado, this, [this] {
        aviso_red->despertado();
        // The timer stood still while the machine slept: a full interval
        // from this query to the next.
        timer->start(ajustes.plazos.intervalo_ms);
        consultar_clima();
    });
}

void AppClima::aplicar_geometria(const std::optional<QRect> &guardada)
{
    lugar_guardado = guardada.has_value();
    if (guardada) {
        // Saved on a screen that is gone: back onto the primary one, at least
        // as large as the minimum set right after this.
        QList<QRect> areas;
        for (const QScreen *pantalla : QGuiApplication::screens())
            areas.append(pantalla->availableGeometry());
        const QRect principal = QGuiApplication::primaryScreen()->availableGeometry();
        if (const auto rescatada = rescatar_geometria(*guardada, areas, principal, TAMANO_MINIMO)) {
            setGeometry(*rescatada);
        } else {
            // The file holds the frame's position: move() places the frame
            // there, so the window comes back exactly where it was.
            move(guardada->topLeft());
            resize(guardada->size());
        }
    } else {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect con_marco = frameGeometry();
        const QRect sin_marco = geometry();
        QMargins marco(sin_marco.left() - con_marco.left(), sin_marco.top() - con_marco.top(),
                       con_marco.right() - sin_marco.right(),
                       con_marco.bottom() - sin_marco.bottom());
        if (posicion_desconocida())
            marco += MARCO_DEL_SERVIDOR;
        const QRect por_defecto = geometria_por_defecto(area, marco, ANCHO_POR_DEFECTO);
        if (por_defecto == geometry())
            return;
        setGeometry(por_defecto);
    }
    // What the window will never learn of itself is kept as it was read or
    // computed.
    if (posicion_desconocida())
        posicion_fija = pos();
}

void AppClima::ajustar_minimo()
{
    // A font larger than the window was laid out for (another one standing in
    // for Segoe UI or Consolas): the window grows rather than cut a text.
    ensurePolished();
    // The layout keeps the card's height for a width until the card says it
    // changed, which its labels' new texts do not.
    card_widget->updateGeometry();
    QLayout *disposicion = centralWidget()->layout();
    const int ancho = std::max(TAMANO_MINIMO.width(), disposicion->minimumSize().width());
    const int alto = std::max(TAMANO_MINIMO.height(), disposicion->totalHeightForWidth(ancho));
    setMinimumSize(ancho, alto);
}

void AppClima::moveEvent(QMoveEvent *event)
{
    // How far the frame's corner lies from the window's, while it has the frame
    // it goes back to.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        borde = geometry().topLeft() - pos();
    QMainWindow::moveEvent(event);
}

void AppClima::construir_widgets()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *main_layout = new QVBoxLayout(central);
    main_layout->setContentsMargins(15, 15, 15, 15);
    main_layout->setSpacing(12);

    lbl_banner = new QLabel(central);
    lbl_banner->setObjectName(QStringLiteral("lbl_banner"));
    lbl_banner->setTextFormat(Qt::RichText);
    lbl_banner->setText(
        QStringLiteral("<a href=\"%1\" style=\"%2\">Servicio de MIRAVELO</a>")
            .arg(ajustes.sitio.toHtmlEscaped(), QString::fromUtf8(estilos::ENLACE_BANNER)));
    lbl_banner->setStyleSheet(QString::fromUtf8(estilos::BANNER));
    lbl_banner->setAlignment(Qt::AlignCenter);
    lbl_banner->setOpenExternalLinks(true);
    lbl_banner->setFixedHeight(45);
    main_layout->addWidget(lbl_banner);

    auto *top_layout = new QHBoxLayout;
    main_layout->addLayout(top_layout);
    auto *lbl_ciudad = etiqueta(QStringLiteral("lbl_ciudad"), QStringLiteral("Ciudad:"),
                                estilos::CIUDAD, central);
    top_layout->addWidget(lbl_ciudad);
    entrada_ciudad = new QLineEdit(ciudad_inicial, central);
    entrada_ciudad->setObjectName(QStringLiteral("entrada_ciudad"));
    top_layout->addWidget(entrada_ciudad);
    auto *btn_buscar = new QPushButton(QStringLiteral("Actualizar"), central);
    btn_buscar->setObjectName(QStringLiteral("btn_buscar"));
    btn_buscar->setCursor(Qt::PointingHandCursor);
    top_layout->addWidget(btn_buscar);

    card_widget = new QWidget(central);
    card_widget->setObjectName(QStringLiteral("card_widget"));
    card_widget->setStyleSheet(QString::fromUtf8(estilos::TARJETA));
    auto *card_layout = new QVBoxLayout(card_widget);
    card_layout->setContentsMargins(20, 20, 20, 20);
    lbl_icono = etiqueta<EtiquetaEmoji>(QStringLiteral("lbl_icono"), QStringLiteral("⏳"),
                                        estilos::ICONO, card_widget);
    lbl_icono->setAlignment(Qt::AlignCenter);
    card_layout->addWidget(lbl_icono);
    lbl_temp_grande = etiqueta(QStringLiteral("lbl_temp_grande"), QStringLiteral("--°C"),
                               estilos::TEMPERATURA, card_widget);
    lbl_temp_grande->setAlignment(Qt::AlignCenter);
    card_layout->addWidget(lbl_temp_grande);
    lbl_condicion = etiqueta(QStringLiteral("lbl_condicion"), QStringLiteral("Iniciando..."),
                             estilos::CONDICION, card_widget);
    lbl_condicion->setAlignment(Qt::AlignCenter);
    // Long texts wrap rather than being cut off in the narrowest window
    // (also the details and the status line).
    lbl_condicion->setWordWrap(true);
    card_layout->addWidget(lbl_condicion);
    auto *sep = new QWidget(card_widget);
    sep->setObjectName(QStringLiteral("sep"));
    sep->setStyleSheet(QString::fromUtf8(estilos::SEPARADOR));
    sep->setFixedHeight(1);
    card_layout->addWidget(sep);
    lbl_detalles = etiqueta(QStringLiteral("lbl_detalles"), QString(), estilos::DETALLES,
                            card_widget);
    lbl_detalles->setWordWrap(true);
    card_layout->addWidget(lbl_detalles);
    main_layout->addWidget(card_widget);

    lbl_estado = etiqueta(QStringLiteral("lbl_estado"), QString::fromUtf8(ESTADO_INICIAL),
                          estilos::ESTADO, central);
    lbl_estado->setWordWrap(true);
    main_layout->addWidget(lbl_estado);

    connect(entrada_ciudad, &QLineEdit::returnPressed, this, &AppClima::consultar_clima);
    connect(btn_buscar, &QPushButton::clicked, this, &AppClima::consultar_clima);

    preparar_accesibilidad(lbl_ciudad, btn_buscar);
    mostrar_ultima_actualizacion(QString::fromUtf8(SIN_ACTUALIZACIONES));
}

void AppClima::preparar_accesibilidad(QLabel *lbl_ciudad, QWidget *btn_buscar)
{
    lbl_ciudad->setBuddy(entrada_ciudad);
    setTabOrder(entrada_ciudad, btn_buscar);

    lbl_banner->setAccessibleName(QStringLiteral("Servicio de MIRAVELO"));
    lbl_ciudad->setAccessibleName(QStringLiteral("Ciudad"));
    entrada_ciudad->setAccessibleName(QStringLiteral("Ciudad"));
    btn_buscar->setAccessibleName(QStringLiteral("Actualizar"));
    card_widget->setAccessibleName(QStringLiteral("Tiempo actual"));
    lbl_icono->setAccessibleName(QStringLiteral("Icono del tiempo"));
    lbl_temp_grande->setAccessibleName(QStringLiteral("Temperatura"));
    lbl_condicion->setAccessibleName(QStringLiteral("Condición"));
    lbl_detalles->setAccessibleName(QStringLiteral("Detalles"));
    lbl_estado->setAccessibleName(QStringLiteral("Estado"));
    for (QLabel *lbl : {lbl_icono, lbl_temp_grande, lbl_condicion, lbl_detalles, lbl_estado})
        lbl->setAccessibleDescription(lbl->text());
}

void AppClima::mostrar_ultima_actualizacion(const QString &texto)
{
    card_widget->setToolTip(texto);
    lbl_estado->setToolTip(texto);
}

QIcon AppClima::crear_icono_sol()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

void AppClima::consultar_clima()
{
    // A timer tick that comes while a query waits runs once that query ends.
    if (consultando) {
        consulta_pendiente = true;
        return;
    }
    consultando = true;
    consulta_abandonada = false;

    const QString ciudad_texto = entrada_ciudad->text().trimmed();
    if (ciudad_texto.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Atención"),
                             QStringLiteral("Por favor, ingresa el nombre de una ciudad."));
    } else {
        const QString &base = ajustes.servicio;
        mostrar(lbl_estado, QStringLiteral("Consultando %1...").arg(QUrl(base).host()));
        RespuestaServicio respuesta;
        {
            RetencionEntrada retencion;
            // A slow service does not keep the program hidden: after a moment
            // the window shows while the first query goes on.
            QTimer mostrar_ya;
            if (construyendo) {
                mostrar_ya.setSingleShot(true);
                connect(&mostrar_ya, &QTimer::timeout, this, &QWidget::show);
                mostrar_ya.start(ajustes.plazos.mostrar_ms);
            }
            respuesta = pedir_j1(*red, url_consulta(base, ciudad_texto), ajustes.plazos);
            if (consulta_abandonada)
                retencion.descartar();
        }
        // Closed meanwhile: the answer and what the user did in the meantime
        // are for nobody, and `consultando` stays set, so a closed window
        // starts no other query.
        if (consulta_abandonada)
            return;
        switch (respuesta.resultado) {
        case RespuestaServicio::Resultado::Documento:
            procesar_y_guardar_datos(respuesta.documento, ciudad_texto);
            break;
        case RespuestaServicio::Resultado::ErrorServicio:
            mostrar(lbl_estado, QString::fromUtf8(ESTADO_ERROR_SERVICIO));
            break;
        case RespuestaServicio::Resultado::ErrorRed:
            mostrar(lbl_estado, QString::fromUtf8(ESTADO_ERROR_RED));
            imprimir_linea(QStringLiteral("Error: "), respuesta.error);
            if (aviso_red)
                aviso_red->consulta_sin_red();
            break;
        }
    }

    ajustar_minimo();
    consultando = false;
    if (consulta_pendiente) {
        consulta_pendiente = false;
        QTimer::singleShot(0, this, &AppClima::consultar_clima);
    }
}

void AppClima::procesar_y_guardar_datos(const QJsonDocument &data, const QString &ciudad)
{
    const auto fallar = [this](const QString &motivo) {
        mostrar(lbl_estado, QString::fromUtf8(ESTADO_ERROR_DATOS));
        imprimir_linea(QStringLiteral("Error procesando datos: "), motivo);
    };

    const LecturaClima lectura = leer_datos_clima(data, ciudad, QDateTime::currentDateTime());
    if (!lectura.datos)
        return fallar(lectura.error);
    const DatosClima &datos = *lectura.datos;

    mostrar(lbl_icono, datos.icono);
    mostrar(lbl_temp_grande, datos.temp + QStringLiteral("°C"));
    mostrar(lbl_condicion, datos.condition);
    mostrar(lbl_detalles, datos.contenido_texto);

    if (const QString error = escribir_archivos_reporte(datos); !error.isEmpty())
        return fallar(error);

    mostrar(lbl_estado, QString::fromUtf8(ESTADO_ACTUALIZADO));
    const QString ultima = QStringLiteral("Última actualización: %1")
                               .arg(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    mostrar_ultima_actualizacion(ultima);
    // The card also tells how old the service's data is and what comes next.
    card_widget->setToolTip(
        texto_tooltip_tarjeta(ultima, datos, QDate::currentDate(), QTimeZone::systemTimeZone()));
    // Which place the service answered for, so that a mistyped city shows.
    card_widget->setAccessibleDescription(datos.lugar ? linea_lugar(*datos.lugar) : QString());
    guardar_config();

    // The start-up waits for none of the stream's files.
    if (construyendo)
        tras_primer_cuadro(this, ESPERA_PRIMER_CUADRO_MS,
                           [this, datos] { publicar_archivos_stream(datos); });
    else
        publicar_archivos_stream(datos);
}

void AppClima::publicar_archivos_stream(const DatosClima &datos)
{
    // A file that fails is told beside the report files' outcome, never instead.
    QStringList fallidos;
    for (const FalloArchivo &fallo : escribir_archivos_stream(datos)) {
        imprimir_linea(QStringLiteral("Error al escribir %1: ").arg(fallo.archivo), fallo.error);
        fallidos << fallo.archivo;
    }
    if (!fallidos.isEmpty())
        mostrar(lbl_estado, QString::fromUtf8(ESTADO_ACTUALIZADO)
                                + QStringLiteral(". No se pudo escribir %1.")
                                      .arg(fallidos.join(QStringLiteral(", "))));
}

QJsonObject AppClima::cargar_config() const
{
    return leer_config(CONFIG_FILE);
}

void AppClima::guardar_config()
{
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect geometria = geometria_a_guardar(
        {pos(), size(), normal, normalGeometry(), borde, posicion_fija});
    const QString error = escribir_archivo_si_cambia(
        CONFIG_FILE, config_json(entrada_ciudad->text().trimmed(), geometria));
    if (!error.isEmpty())
        imprimir_linea(QStringLiteral("Error al guardar configuración: "), error);
}

void AppClima::closeEvent(QCloseEvent *event)
{
    guardar_config();
    event->accept();
    se_cerro = true;
    // Closing never waits for the network: the query that is waiting is
    // abandoned, and the triggers it held back with it.
    if (consultando) {
        consulta_abandonada = true;
        for (QNetworkReply *respuesta : red->findChildren<QNetworkReply *>())
            respuesta->abort();
    }
}
