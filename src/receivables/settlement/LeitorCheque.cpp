#include "receivables/settlement/LeitorCheque.h"

#include <stdexcept>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Timer.h"

namespace velta::settlement {

namespace {

std::string Texto(velta::db::Query& q, const char* campo) {
    auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

double Numero(velta::db::Query& q, const char* campo) {
    auto& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsFloat();
}

}  // namespace

std::optional<ParametroPeriferico> LeParametroPeriferico(double empresa, std::string_view estacao) {
    velta::db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "SELECT /*PRG #6018 */ * FROM VELTA_PCP.PARAMETRO_BALANCA"
        " WHERE CODIGO_EMPRESA = :codigo_empresa AND ESTACAO = :estacao");
    q.ParamByName("codigo_empresa").SetAsFloat(empresa);
    q.ParamByName("estacao").SetAsString(velta::rtl::AnsiUpperCase(std::string(estacao)));
    q.Open();
    if (q.Eof())
        return std::nullopt;
    ParametroPeriferico p;
    p.tipoLeitor = Texto(q, "TIPO_LEITOR");
    p.porta.port = Texto(q, "PORTA_LEITOR");
    p.porta.baud = static_cast<long long>(Numero(q, "BITS_SEGUNDOS_LEITOR"));
    p.porta.dataBits = static_cast<long long>(Numero(q, "BITS_DADOS_LEITOR"));
    p.porta.stopBits = Numero(q, "BITS_PARADA_LEITOR");
    p.porta.parity = Texto(q, "PARIDADE_LEITOR");
    p.porta.flow = Texto(q, "CONTROLE_FLUXO_LEITOR");
    return p;
}

LeitorCheque::LeitorCheque() = default;
LeitorCheque::LeitorCheque(std::string inicio, std::string fim, velta::os::SerialSettings inicial)
    : settings_(std::move(inicial)), inicio_(std::move(inicio)), fim_(std::move(fim)) {}
LeitorCheque::~LeitorCheque() = default;

void LeitorCheque::Configura(const std::optional<ParametroPeriferico>& parametro) {
    if (!parametro || parametro->tipoLeitor != "S")
        return;
    Fecha();
    Abre(velta::os::ApplySerialRow(settings_, parametro->porta));
}

void LeitorCheque::Abre(const velta::os::SerialSettings& settings) {
    Fecha();
    settings_ = settings;
    try {
        porta_.Open(settings);
    } catch (const std::exception&) {
        throw std::runtime_error(kMensagemConexaoLeitor);
    }
    quadros_ = std::make_unique<velta::os::SerialFramer>(inicio_, fim_);
}

void LeitorCheque::Fecha() {
    porta_.Close();
    quadros_.reset();
}

void LeitorCheque::Escuta(std::function<void(const std::string&)> linha, int intervalo) {
    linha_ = std::move(linha);
    relogio_ = std::make_unique<velta::ui::Timer>(nullptr, "TimerLeitorCheque");
    relogio_->SetInterval(intervalo);
    relogio_->OnTimer = [this](velta::ui::Component*) {
        for (const std::string& l : Le())
            if (linha_)
                linha_(l);
    };
}

std::vector<std::string> LeitorCheque::Le() {
    if (!porta_.IsOpen() || !quadros_)
        return {};
    return quadros_->Feed(porta_.ReadAvailable());
}

}  // namespace velta::settlement
