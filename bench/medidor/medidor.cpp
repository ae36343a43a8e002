// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// medidor: starts one program under the X server of $DISPLAY and measures it
// from outside, as a user feels it:
//   start -> window mapped (MapNotify on the root window, event-driven),
//   start -> first frame (the first drawing into the window: DamageNotify),
//   CPU time and wake-ups over an idle period, and the peak RSS after it and
//   before the close,
//   with --enter: Enter in the window -> temperatura.txt replaced (inotify),
//   close (WM_DELETE_WINDOW) -> exit, with the exit status,
//   the program's CPU time (utime + stime from its rusage) over the whole run,
//   and where it went: at the mapping, at the first frame, before Enter and
//   before the close;
//   --cpu MS waits MS after the mapping and again after the update, so that
//   the first paint and the whole update each fall in their own part.
// It prints one "clave valor" line per figure. Instants that are compared
// with the service's log are CLOCK_REALTIME nanoseconds; durations are ms.
//
//   medidor [--reposo S] [--enter] [--cpu MS] -- PROGRAMA [ARGS...]
//
// Runs the program in the current directory, which it also watches.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

extern char **environ;

namespace {

constexpr int PLAZO_MS = 60'000;    // for anything the program is asked to do
constexpr unsigned VIGIA_S = 300;   // for the whole measurement, whatever blocks
constexpr int ASENTARSE_MS = 1'000; // after mapping, before idle counts
constexpr uint32_t XK_RETURN = 0xff0d;

// The program under measurement, for the watchdog.
volatile pid_t programa_medido = -1;

// Nothing may leave a program behind, not even a display that stops answering.
void vigia(int)
{
    if (programa_medido > 0)
        kill(programa_medido, SIGKILL);
    const char mensaje[] = "medidor: the measurement did not end in time\n";
    [[maybe_unused]] const ssize_t escrito = write(STDERR_FILENO, mensaje, sizeof mensaje - 1);
    _exit(1);
}

int64_t ahora_ns(clockid_t reloj)
{
    timespec t{};
    clock_gettime(reloj, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

double ms_desde(int64_t inicio_mono)
{
    return double(ahora_ns(CLOCK_MONOTONIC) - inicio_mono) / 1e6;
}

[[noreturn]] void fallar(const char *motivo)
{
    if (programa_medido > 0)
        kill(programa_medido, SIGKILL); // gone already, or of no use any more
    std::fprintf(stderr, "medidor: %s\n", motivo);
    std::exit(1);
}

struct Programa
{
    pid_t pid = -1;
    int pidfd = -1;
};

// Waits until `fd` is readable, the program ends or `ms` pass. True when `fd`
// is readable; `fd` -1 just waits.
bool esperar(int fd, const Programa &p, int ms)
{
    pollfd fds[2] = {{p.pidfd, POLLIN, 0}, {fd, POLLIN, 0}};
    const int n = fd < 0 ? 1 : 2;
    const int64_t fin = ahora_ns(CLOCK_MONOTONIC) + int64_t(ms) * 1'000'000;
    for (;;) {
        const int resto = int((fin - ahora_ns(CLOCK_MONOTONIC)) / 1'000'000);
        if (resto <= 0)
            return false;
        const int r = poll(fds, n, resto);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            fallar("poll");
        if (n == 2 && (fds[1].revents & POLLIN))
            return true;
        if (fds[0].revents & POLLIN)
            return false;
    }
}

bool termino(const Programa &p)
{
    pollfd fd{p.pidfd, POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
}

double milisegundos(const timeval &t)
{
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

void informar_salida(const Programa &p)
{
    int estado = 0;
    rusage uso{};
    wait4(p.pid, &estado, 0, &uso);
    programa_medido = -1; // reaped: its number may be someone else's now
    std::printf("cpu_total_ms %.3f\n", milisegundos(uso.ru_utime) + milisegundos(uso.ru_stime));
    std::printf("cpu_sistema_ms %.3f\n", milisegundos(uso.ru_stime));
    std::printf("fallos_de_pagina %ld\n", uso.ru_minflt + uso.ru_majflt);
    if (WIFEXITED(estado))
        std::printf("estado_salida %d\n", WEXITSTATUS(estado));
    else
        std::printf("estado_salida senal_%d\n", WTERMSIG(estado));
}

std::string leer(const std::string &ruta)
{
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

long campo_status(const std::string &status, const char *clave)
{
    const auto pos = status.find(clave);
    return pos == std::string::npos ? 0 : std::atol(status.c_str() + pos + std::strlen(clave));
}

struct Hilo
{
    std::string nombre;
    long cambios = 0; // voluntary + nonvoluntary context switches
};

// Every thread's context switches: each one is a wake-up of that thread.
std::map<int, Hilo> hilos(pid_t pid)
{
    std::map<int, Hilo> resultado;
    const std::string carpeta = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(carpeta.c_str());
    if (!dir)
        return resultado;
    while (const dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string status = leer(carpeta + "/" + e->d_name + "/status");
        Hilo h;
        const auto nombre = status.find("Name:\t");
        if (nombre != std::string::npos)
            h.nombre = status.substr(nombre + 6, status.find('\n', nombre) - nombre - 6);
        h.cambios = campo_status(status, "\nvoluntary_ctxt_switches:")
                    + campo_status(status, "\nnonvoluntary_ctxt_switches:");
        resultado[std::atoi(e->d_name)] = h;
    }
    closedir(dir);
    return resultado;
}

// The fields of /proc/PID/stat, numbered from 3 (the state) as proc(5) does;
// their totals are the whole process's, threads that already ended included.
std::map<int, unsigned long long> campos_stat(pid_t pid)
{
    std::map<int, unsigned long long> campos;
    const std::string stat = leer("/proc/" + std::to_string(pid) + "/stat");
    const auto fin_nombre = stat.rfind(')');
    if (fin_nombre == std::string::npos)
        return campos;
    std::istringstream texto(stat.substr(fin_nombre + 2));
    std::string campo;
    for (int i = 3; texto >> campo && i <= 15; ++i)
        campos[i] = std::strtoull(campo.c_str(), nullptr, 10);
    return campos;
}

// utime + stime of the whole process, in clock ticks.
double cpu_ms(pid_t pid)
{
    auto campos = campos_stat(pid);
    return double(campos[14] + campos[15]) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// CPU time of the whole process so far, threads that already ended included,
// to the nanosecond (the clock ticks of /proc/PID/stat are 10 ms), and its
// page faults.
void informar_cpu(const Programa &p, const char *momento)
{
    clockid_t reloj{};
    timespec t{};
    if (clock_getcpuclockid(p.pid, &reloj) != 0 || clock_gettime(reloj, &t) != 0)
        fallar("cannot read the program's CPU clock");
    std::printf("cpu_%s_ms %.3f\n", momento, double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6);
    auto campos = campos_stat(p.pid);
    std::printf("fallos_%s %llu\n", momento, campos[10] + campos[12]); // minor + major
}

void medir_reposo(const Programa &p, int segundos)
{
    esperar(-1, p, ASENTARSE_MS);
    const auto antes = hilos(p.pid);
    const double cpu_antes = cpu_ms(p.pid);
    esperar(-1, p, segundos * 1000);
    if (termino(p))
        fallar("the program ended while idle");
    const auto despues = hilos(p.pid);
    long despertares = 0;
    for (const auto &[tid, h] : despues) {
        const auto previo = antes.find(tid);
        const long delta = h.cambios - (previo == antes.end() ? 0 : previo->second.cambios);
        despertares += delta;
        if (delta > 0)
            std::printf("hilo_despierto %s %ld\n", h.nombre.c_str(), delta);
    }
    for (const auto &[tid, h] : antes) {
        if (!despues.count(tid))
            std::printf("hilo_terminado %s\n", h.nombre.c_str());
    }
    std::printf("reposo_s %d\n", segundos);
    std::printf("reposo_cpu_ms %.0f\n", cpu_ms(p.pid) - cpu_antes);
    std::printf("reposo_despertares %ld\n", despertares);
}

xcb_atom_t atomo(xcb_connection_t *c, const char *nombre)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nombre)), nombre), nullptr);
    if (!r)
        fallar("intern_atom");
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
}

uint32_t pid_de_ventana(xcb_connection_t *c, xcb_window_t ventana, xcb_atom_t net_wm_pid)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, ventana, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (r && xcb_get_property_value_length(r) == 4)
        pid = *static_cast<uint32_t *>(xcb_get_property_value(r));
    std::free(r);
    return pid;
}

xcb_keycode_t tecla(xcb_connection_t *c, uint32_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int cuantas = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *r = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(cuantas)), nullptr);
    if (!r)
        fallar("get_keyboard_mapping");
    const xcb_keysym_t *simbolos = xcb_get_keyboard_mapping_keysyms(r);
    xcb_keycode_t codigo = 0;
    for (int i = 0; i < cuantas * r->keysyms_per_keycode && !codigo; ++i) {
        if (simbolos[i] == keysym)
            codigo = xcb_keycode_t(setup->min_keycode + i / r->keysyms_per_keycode);
    }
    std::free(r);
    if (!codigo)
        fallar("no key gives Return");
    return codigo;
}

void vaciar(int inotify)
{
    alignas(inotify_event) char buf[4096];
    while (read(inotify, buf, sizeof buf) > 0) { }
}

// Waits for temperatura.txt to be replaced: a rename onto it (atomic write)
// or the close of a direct write.
bool esperar_temperatura(int inotify, const Programa &p)
{
    const int64_t fin = ahora_ns(CLOCK_MONOTONIC) + int64_t(PLAZO_MS) * 1'000'000;
    alignas(inotify_event) char buf[4096];
    while (ahora_ns(CLOCK_MONOTONIC) < fin) {
        if (!esperar(inotify, p, int((fin - ahora_ns(CLOCK_MONOTONIC)) / 1'000'000) + 1))
            return false;
        const ssize_t n = read(inotify, buf, sizeof buf);
        for (ssize_t i = 0; i < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buf + i);
            if (e->len && std::strcmp(e->name, "temperatura.txt") == 0) {
                std::printf("temperatura_real_ns %" PRId64 "\n", ahora_ns(CLOCK_REALTIME));
                return true;
            }
            i += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    return false;
}

// Watches every drawing on the screen as the X server does it (DAMAGE on the
// root window, each rectangle): nothing else draws on the benchmark's display,
// so the first after the window is mapped is its first frame. Returns the
// number of DamageNotify events.
uint8_t vigilar_dibujo(xcb_connection_t *c, xcb_window_t raiz, xcb_damage_damage_t dano)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_damage_id);
    if (!extension || !extension->present)
        fallar("the X server has no DAMAGE extension");
    std::free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    xcb_damage_create(c, dano, raiz, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // The screen as it stands is reported at once: a round trip, and away with it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t *ev = xcb_poll_for_queued_event(c))
        std::free(ev);
    return uint8_t(extension->first_event + XCB_DAMAGE_NOTIFY);
}

} // namespace

int main(int argc, char *argv[])
{
    int reposo = 0;
    bool enter = false;
    int asentarse_ms = 0; // --cpu: after the mapping and after the update
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--reposo") == 0 && i + 1 < argc)
            reposo = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--enter") == 0)
            enter = true;
        else if (std::strcmp(argv[i], "--cpu") == 0 && i + 1 < argc)
            asentarse_ms = std::atoi(argv[++i]);
        else
            fallar("usage: medidor [--reposo S] [--enter] [--cpu MS] -- PROGRAMA [ARGS...]");
    }
    if (i + 1 >= argc)
        fallar("no program given");
    char **programa = argv + i + 1;

    signal(SIGALRM, vigia);
    alarm(VIGIA_S);

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        fallar("cannot open the display");
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t *e = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, raiz, XCB_CW_EVENT_MASK, &mascara))) {
        std::free(e);
        fallar("cannot watch the root window");
    }
    const xcb_atom_t wm_protocols = atomo(c, "WM_PROTOCOLS");
    const xcb_atom_t wm_delete_window = atomo(c, "WM_DELETE_WINDOW");
    const xcb_atom_t net_wm_pid = atomo(c, "_NET_WM_PID");
    const xcb_keycode_t tecla_enter = tecla(c, XK_RETURN);
    const xcb_damage_damage_t dano = xcb_generate_id(c);
    const uint8_t dano_notify = vigilar_dibujo(c, raiz, dano);

    const int inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify < 0 || inotify_add_watch(inotify, ".", IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
        fallar("inotify");

    Programa p;
    const int64_t inicio_mono = ahora_ns(CLOCK_MONOTONIC);
    std::printf("exec_real_ns %" PRId64 "\n", ahora_ns(CLOCK_REALTIME));
    if (posix_spawnp(&p.pid, programa[0], nullptr, nullptr, programa, environ) != 0)
        fallar("cannot start the program");
    programa_medido = p.pid;
    p.pidfd = int(syscall(SYS_pidfd_open, p.pid, 0));
    if (p.pidfd < 0)
        fallar("pidfd_open");

    xcb_window_t ventana = XCB_NONE;
    for (bool dibujada = false; !dibujada;) {
        if (!esperar(xcb_get_file_descriptor(c), p, PLAZO_MS)) {
            if (termino(p)) {
                informar_salida(p);
                fallar("the program ended before its window's first frame");
            }
            kill(p.pid, SIGKILL);
            fallar(ventana == XCB_NONE ? "no window mapped in time" : "no frame drawn in time");
        }
        while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
            const uint8_t tipo = ev->response_type & 0x7f;
            if (tipo == XCB_MAP_NOTIFY) {
                const auto *mapa = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                const double ms = ms_desde(inicio_mono);
                if (ventana == XCB_NONE && !mapa->override_redirect
                    && pid_de_ventana(c, mapa->window, net_wm_pid) == uint32_t(p.pid)) {
                    ventana = mapa->window;
                    std::printf("mapeada_ms %.2f\n", ms);
                    informar_cpu(p, "mapeada");
                }
            } else if (tipo == dano_notify && ventana != XCB_NONE && !dibujada) {
                dibujada = true;
                std::printf("cuadro_ms %.2f\n", ms_desde(inicio_mono));
                informar_cpu(p, "cuadro");
            }
            std::free(ev);
        }
        if (xcb_connection_has_error(c))
            fallar("lost the display");
    }
    xcb_damage_destroy(c, dano);
    xcb_flush(c);
    std::printf("pid %d\n", int(p.pid));
    std::fflush(stdout);

    if (reposo > 0)
        medir_reposo(p, reposo);
    std::printf("rss_pico_kb %ld\n",
                campo_status(leer("/proc/" + std::to_string(p.pid) + "/status"), "\nVmHWM:"));
    std::fflush(stdout);

    if (enter) {
        // Focus first: Qt activates the window and puts the focus in the city
        // field, where the key then lands. Given time to, before the key:
        // Qt loads its compose table (17 M instructions) on the first key only
        // once the window is active, so a key read in the same batch as the
        // focus would skip it in some runs and not in others.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, ventana, XCB_CURRENT_TIME);
        xcb_flush(c);
        // As a user would, on a window that has finished its first paint: an
        // expose still pending would be handled while the query waits.
        esperar(-1, p, asentarse_ms ? asentarse_ms : ASENTARSE_MS);
        vaciar(inotify);
        informar_cpu(p, "enter");
        std::printf("enter_real_ns %" PRId64 "\n", ahora_ns(CLOCK_REALTIME));
        xcb_test_fake_input(c, XCB_KEY_PRESS, tecla_enter, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, tecla_enter, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        if (!esperar_temperatura(inotify, p))
            std::printf("temperatura_real_ns ninguna\n");
        // The rest of the update (the other files, the repaint) ends before
        // the close, so that its CPU time is the update's.
        if (asentarse_ms)
            esperar(-1, p, asentarse_ms);
        std::fflush(stdout);
    }
    if (termino(p))
        fallar("the program ended before it was closed");
    informar_cpu(p, "cierre");
    std::printf("rss_cierre_kb %ld\n",
                campo_status(leer("/proc/" + std::to_string(p.pid) + "/status"), "\nVmHWM:"));

    xcb_client_message_event_t cierre{};
    cierre.response_type = XCB_CLIENT_MESSAGE;
    cierre.format = 32;
    cierre.window = ventana;
    cierre.type = wm_protocols;
    cierre.data.data32[0] = wm_delete_window;
    cierre.data.data32[1] = XCB_CURRENT_TIME;
    const int64_t cierre_mono = ahora_ns(CLOCK_MONOTONIC);
    xcb_send_event(c, 0, ventana, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&cierre));
    xcb_flush(c);
    esperar(-1, p, PLAZO_MS); // returns as soon as the program ends
    if (!termino(p)) {
        kill(p.pid, SIGKILL);
        informar_salida(p);
        fallar("the program did not end after WM_DELETE_WINDOW");
    }
    std::printf("cierre_ms %.2f\n", ms_desde(cierre_mono));
    informar_salida(p);
    xcb_disconnect(c);
    return 0;
}
