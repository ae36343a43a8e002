// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The floor of the benchmark: Clima's window as it stands at start-up (widget
// tree, style sheets, geometry, title, timer) with no settings, no report
// files and no query. Built with SUELO_URL it also makes one blocking HTTPS GET
// of that address before it is shown, as the window's first query does.
//
// A copy of AppClima's construction on purpose: what the floor costs is what
// any program showing this window has to pay. Keep it in step with what the
// window lays out and draws (widget classes, texts, sheets, word wrap), not
// with the rest of AppClima's code (accessible names, tooltips, shortcuts).
#include "window/estilos.h"
#include "window/etiqueta_emoji.h"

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

#ifdef SUELO_URL
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#endif

namespace {

template<typename Etiqueta = QLabel>
Etiqueta *etiqueta(const QString &nombre, const QString &texto, const char *estilo, QWidget *padre)
{
    auto *lbl = new Etiqueta(texto, padre);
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
    }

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
        auto *entrada_ciudad = new QLineEdit(QStringLiteral("Cordoba"), central);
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
        auto *lbl_icono = etiqueta<EtiquetaEmoji>(QStringLiteral("lbl_icono"), QStringLiteral("⏳"),
                                                  estilos::ICONO, card_widget);
        lbl_icono->setAlignment(Qt::AlignCenter);
        card_layout->addWidget(lbl_icono);
        auto *lbl_temp_grande = etiqueta(QStringLiteral("lbl_temp_grande"), QStringLiteral("--°C"),
                                         estilos::TEMPERATURA, card_widget);
        lbl_temp_grande->setAlignment(Qt::AlignCenter);
        card_layout->addWidget(lbl_temp_grande);
        auto *lbl_condicion = etiqueta(QStringLiteral("lbl_condicion"),
                                       QStringLiteral("Iniciando..."), estilos::CONDICION,
                                       card_widget);
        lbl_condicion->setAlignment(Qt::AlignCenter);
        lbl_condicion->setWordWrap(true);
        card_layout->addWidget(lbl_condicion);
        auto *sep = new QWidget(card_widget);
        sep->setObjectName(QStringLiteral("sep"));
        sep->setStyleSheet(QString::fromUtf8(estilos::SEPARADOR));
        sep->setFixedHeight(1);
        card_layout->addWidget(sep);
        auto *lbl_detalles = etiqueta(QStringLiteral("lbl_detalles"), QString(), estilos::DETALLES,
                                      card_widget);
        lbl_detalles->setWordWrap(true);
        card_layout->addWidget(lbl_detalles);
        main_layout->addWidget(card_widget);

        auto *lbl_estado = etiqueta(
            QStringLiteral("lbl_estado"),
            QStringLiteral("Listo. Actualización automática cada 10 minutos."), estilos::ESTADO,
            central);
        lbl_estado->setWordWrap(true);
        main_layout->addWidget(lbl_estado);
    }

#ifdef SUELO_URL
    void pedir(const QUrl &url)
    {
        auto *red = new QNetworkAccessManager(this);
        QNetworkReply *respuesta = red->get(QNetworkRequest(url));
        QEventLoop espera;
        connect(respuesta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        // A floor that never reached the service would measure nothing.
        if (respuesta->error() != QNetworkReply::NoError)
            qWarning("suelo: %s", qPrintable(respuesta->errorString()));
        respuesta->readAll();
        respuesta->deleteLater();
    }
#endif
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    VentanaSuelo ventana;
    ventana.show();
    return app.exec();
}
