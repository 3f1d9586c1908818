#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/SerialPort.h"
#include "platform/os/SerialSettings.h"

namespace velta::ui {
class Timer;
}

namespace velta::settlement {

// A workstation's row of VELTA_PCP.PARAMETRO_BALANCA.
struct ParametroPeriferico {
    std::string tipoLeitor;  // "S" serial, "L" typing into the barcode field
    velta::os::SerialSettingsRow porta;
};

// The row of the company and workstation (upper-cased); none when absent.
std::optional<ParametroPeriferico> LeParametroPeriferico(double empresa, std::string_view estacao);

inline constexpr const char* kMensagemConexaoLeitor =
    "Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
    "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!";

// The serial cheque reader: one frame 0x02 "<" line ":" 0x03 per cheque.
// Nothing reads on its own: the screen's timer calls Le. Another reader on
// the same layer gives its own framing and the port's first settings (the
// barcode reader: lines ended by CR LF).
class LeitorCheque {
public:
    LeitorCheque();
    LeitorCheque(std::string inicio, std::string fim, velta::os::SerialSettings inicial);
    ~LeitorCheque();

    // Closes the port, and opens it again with the row's settings over the
    // current ones when the row is of a serial reader ("S"). Raises with
    // kMensagemConexaoLeitor when the port cannot be opened.
    void Configura(const std::optional<ParametroPeriferico>& parametro);
    // Opens the port with the given settings (the "Configurar" dialog).
    void Abre(const velta::os::SerialSettings& settings);
    void Fecha();
    bool Ativo() const { return porta_.IsOpen(); }
    const velta::os::SerialSettings& Settings() const { return settings_; }

    // The lines of the frames arrived since the last call, markers removed.
    std::vector<std::string> Le();

    // Reads the port on the user-interface loop: a timer of the reader calls
    // Le every `intervalo` ms and hands each line to `linha`. Called again,
    // it replaces the handler.
    void Escuta(std::function<void(const std::string&)> linha, int intervalo = 50);

private:
    velta::os::SerialPort porta_;
    velta::os::SerialSettings settings_;
    std::unique_ptr<velta::os::SerialFramer> quadros_;
    std::unique_ptr<velta::ui::Timer> relogio_;
    std::function<void(const std::string&)> linha_;
    std::string inicio_ = "\x02<";
    std::string fim_ = ":\x03";
};

}  // namespace velta::settlement
