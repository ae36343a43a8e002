// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The floor of the benchmark: Clima's window as it stands at start-up (widget
// tree, style sheets, geometry, title, timer) with no settings, no report
// files and no query. Built with SUELO_URL it also makes one blocking HTTPS GET
// of that address before it is shown, as the window's first query does.
// Built with SUELO_COMPLETO as well, it does a whole run's work: it shows each
// answer (at start-up and on Enter in the city field) and writes the three
// report files and the settings with plain writes, and the settings again on
// close; no durability, no accessibility, no tooltip, no folder check.
// Its condition icon is a plain label whose own sheet names the colour emoji
// font of the benchmark's fonts: the least a colour emoji costs.
//
// A copy of AppClima's construction on purpose: what the floor costs is what
// any program showing this window has to pay. Keep it in step with what the
// window lays out and draws (widget classes, texts, sheets, word wrap), not
// with the rest of AppClima's code (accessible names, tooltips, shortcuts).
#include "window/estilos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#ifdef SUELO_COMPLETO
#include "settings/config.h"
#include "weather/archivos_reporte.h"
#include "weather/reporte.h"

#include <QCloseEvent>
#include <QFile>
#include <QJsonDocument>
#endif
#ifdef SUELO_URL
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#endif

namespace {

// The icon's sheet, with the one colour emoji family bench/medir.py's fonts hold.
constexpr char ICONO_EN_COLOR[] =
    "font-family: 'Noto Color Emoji'; font-size: 54pt; background: transparent;";

QLabel *etiqueta(const QString &nombre, const QString &texto, const char *estilo, QWidget *padre)
{
    auto *lbl = new QLabel(texto, padre);
    lbl->setObjectName(nombre);
    lbl->setStyleSheet(QString::fromUtf8(estilo));
    lbl->setTextFormat(Qt::PlainText);
    return lbl;
}

class VentanaSuelo : public QMainWindow
{
public:
    VentanaSuelo()
    {
        setWindowTitle(QStringLiteral("Clima MIRAVELO"));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        setGeometry(area.x() + area.width() - 500, area.y(), 500, area.height());
        setMinimumSize(450, 650);
        setStyleSheet(QString::fromUtf8(estilos::VENTANA));
        QPixmap icono(32, 32);
        icono.fill(Qt::transparent);
        setWindowIcon(QIcon(icono));
        construir_widgets();

        auto *timer = new QTimer(this);
        timer->start(600'000);
#ifdef SUELO_URL
        pedir(QUrl(QStringLiteral(SUELO_URL)));
#endif
#ifdef SUELO_COMPLETO
        connect(entrada_ciudad, &QLineEdit::returnPressed, this, [this] {
            lbl_estado->setText(QStringLiteral("Consultando localhost..."));
            pedir(QUrl(QStringLiteral(SUELO_URL)));
        });
#endif
    }

#ifdef SUELO_COMPLETO
protected:
    void closeEvent(QCloseEvent *event) override
    {
        guardar_config();
        event->accept();
    }
#endif

private:
    void construir_widgets()
    {
        auto *central = new QWidget(this);
        setCentralWidget(central);
        auto *main_layout = new QVBoxLayout(central);
        main_layout->setContentsMargins(15, 15, 15, 15);
        main_layout->setSpacing(12);

        auto *lbl_banner = new QLabel(central);
        lbl_banner->setObjectName(QStringLiteral("lbl_banner"));
        lbl_banner->setTextFormat(Qt::RichText);
        lbl_banner->setText(QStringLiteral("<a href=\"%1\" style=\"%2\">Servicio de MIRAVELO</a>")
                                .arg(QStringLiteral(PROVIDER_SITE_URL).toHtmlEscaped(),
                                     QString::fromUtf8(estilos::ENLACE_BANNER)));
        lbl_banner->setStyleSheet(QString::fromUtf8(estilos::BANNER));
        lbl_banner->setAlignment(Qt::AlignCenter);
        lbl_banner->setOpenExternalLinks(true);
        lbl_banner->setFixedHeight(45);
        main_layout->addWidget(lbl_banner);

        auto *top_layout = new QHBoxLayout;
        main_layout->addLayout(top_layout);
        top_layout->addWidget(etiqueta(QStringLiteral("lbl_ciudad"), QStringLiteral("Ciudad:"),
                                       estilos::CIUDAD, central));
        entrada_ciudad = new QLineEdit(QStringLiteral("Cordoba"), central);
        entrada_ciudad->setObjectName(QStringLiteral("entrada_ciudad"));
        top_layout->addWidget(entrada_ciudad);
        auto *btn_buscar = new QPushButton(QStringLiteral("Actualizar"), central);
        btn_buscar->setObjectName(QStringLiteral("btn_buscar"));
        btn_buscar->setCursor(Qt::PointingHandCursor);
        top_layout->addWidget(btn_buscar);

        auto *card_widget = new QWidget(central);
        card_widget->setObjectName(QStringLiteral("card_widget"));
        card_widget->setStyleSheet(QString::fromUtf8(estilos::TARJETA));
        auto *card_layout = new QVBoxLayout(card_widget);
        card_layout->setContentsMargins(20, 20, 20, 20);
        lbl_icono = etiqueta(QStringLiteral("lbl_icono"), QStringLiteral("⏳"), ICONO_EN_COLOR,
                             card_widget);
        lbl_icono->setAlignment(Qt::AlignCenter);
        card_layout->addWidget(lbl_icono);
        lbl_temp_grande = etiqueta(QStringLiteral("lbl_temp_grande"), QStringLiteral("--°C"),
                                   estilos::TEMPERATURA, card_widget);
        lbl_temp_grande->setAlignment(Qt::AlignCenter);
        card_layout->addWidget(lbl_temp_grande);
        lbl_condicion = etiqueta(QStringLiteral("lbl_condicion"), QStringLiteral("Iniciando..."),
                                 estilos::CONDICION, card_widget);
        lbl_condicion->setAlignment(Qt::AlignCenter);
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

        lbl_estado = etiqueta(QStringLiteral("lbl_estado"),
                              QStringLiteral("Listo. Actualización automática cada 10 minutos."),
                              estilos::ESTADO, central);
        lbl_estado->setWordWrap(true);
        main_layout->addWidget(lbl_estado);
    }

#ifdef SUELO_URL
    void pedir(const QUrl &url)
    {
        // One manager, so that an update finds the connection open, as clima's does.
        if (!red)
            red = new QNetworkAccessManager(this);
        QNetworkReply *respuesta = red->get(QNetworkRequest(url));
        QEventLoop espera;
        connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        // A floor that never reached the service would measure nothing.
        if (respuesta->error() != QNetworkReply::NoError)
            qWarning("suelo: %s", qPrintable(respuesta->errorString()));
#ifdef SUELO_COMPLETO
        mostrar(QJsonDocument::fromJson(respuesta->readAll()));
#else
        respuesta->readAll();
#endif
        respuesta->deleteLater();
    }
#endif

#ifdef SUELO_COMPLETO
    // The texts clima shows and writes, from the same functions.
    void mostrar(const QJsonDocument &documento)
    {
        const QString ciudad = entrada_ciudad->text().trimmed();
        const LecturaClima lectura = leer_datos_clima(documento, ciudad);
        if (!lectura.datos)
            qFatal("suelo: %s", qPrintable(lectura.error));
        const DatosClima &datos = *lectura.datos;
        lbl_icono->setText(datos.icono);
        lbl_temp_grande->setText(datos.temp + QStringLiteral("°C"));
        lbl_condicion->setText(datos.condition);
        lbl_detalles->setText(datos.contenido_texto);
        escribir(CLIMA_HTML, pagina_html(datos.contenido_texto).toUtf8());
        escribir(TEMP_FILE, (datos.temp + QStringLiteral("°C")).toUtf8());
        escribir(HUM_FILE, (datos.humidity + u'%').toUtf8());
        lbl_estado->setText(QStringLiteral(
            "Archivos actualizados correctamente (clima.html, temperatura.txt, humedad.txt)"));
        guardar_config();
    }

    void guardar_config()
    {
        escribir(CONFIG_FILE, config_json(entrada_ciudad->text().trimmed(), QRect(pos(), size())));
    }

    static void escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile archivo(ruta);
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(contenido) != contenido.size())
            qFatal("suelo: %s", qPrintable(archivo.errorString()));
    }
#endif

#ifdef SUELO_URL
    QNetworkAccessManager *red = nullptr;
#endif
    QLineEdit *entrada_ciudad = nullptr;
    QLabel *lbl_icono = nullptr;
    QLabel *lbl_temp_grande = nullptr;
    QLabel *lbl_condicion = nullptr;
    QLabel *lbl_detalles = nullptr;
    QLabel *lbl_estado = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    VentanaSuelo ventana;
    ventana.show();
    return app.exec();
}
