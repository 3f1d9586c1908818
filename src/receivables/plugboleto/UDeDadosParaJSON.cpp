#include "receivables/plugboleto/UDeDadosParaJSON.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/net/JsonText.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using velta::db::Dataset;
using velta::db::Field;
using velta::db::FieldType;
using Json = nlohmann::ordered_json;

namespace {

TListaCampos MontaCamposBoleto() {
    using T = TJSONTipoCampo;
    const T s = T::tpString;
    return {
        {"LOCAL_PAGAMENTO", s, "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", s, "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", s, "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", s, "CedenteConvenioNumero"},
        {"CODIGO_BANCO", s, "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", s, "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", s, "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", s, "SacadoEnderecoNumero"},
        {"BAIRRO", s, "SacadoEnderecoBairro"},
        {"CEP", s, "SacadoEnderecoCep"},
        {"CIDADE", s, "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", s, "SacadoEnderecoComplemento"},
        {"ENDERECO", s, "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", s, "SacadoEnderecoPais"},
        {"UF", s, "SacadoEnderecoUf"},
        {"NOME_CLIENTE", s, "SacadoNome"},
        {"SacadoTelefone", s, "SacadoTelefone"},
        {"SacadoCelular", s, "SacadoCelular"},
        {"DATA_EMISSAO", s, "TituloDataEmissao"},
        {"DATA_VENCIMENTO", s, "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", s, "TituloNossoNumero"},
        {"NUMERO_TITULO", s, "TituloNumeroDocumento"},
        {"VALOR", T::tpMoney, "TituloValor"},
        {"ACEITE_COBRANCA", s, "TituloAceite"},
        {"TituloDocEspecie", s, "TituloDocEspecie"},
        {"", s, "TituloCodDesconto"},
        {"DATA_DESCONTO", s, "TituloDataDesconto"},
        {"DESCONTO", s, "TituloValorDescontoTaxa"},
        {"", s, "TituloCodDesconto2"},
        {"", s, "TituloDataDesconto2"},
        {"", s, "TituloValorDescontoTaxa2"},
        {"", s, "TituloCodigoJuros"},
        {"", s, "TituloDataJuros"},
        {"", s, "TituloValorJuros"},
        {"TituloCodigoMulta", s, "TituloCodigoMulta"},
        {"TituloDataMulta", s, "TituloDataMulta"},
        {"MULTA", s, "TituloValorMultaTaxa"},
        {"CODIGO_PROTESTO", s, "titulocodprotesto"},
        {"DIAS_PROTESTO", s, "TituloPrazoProtesto"},
        {"", s, "TituloCodBaixaDevolucao"},
        {"", s, "TituloPrazoBaixa"},
        {"", s, "TituloSacadorAvalista"},
        {"", s, "TituloSacadorAvalistaEndereco"},
        {"", s, "TituloSacadorAvalistaCidade"},
        {"", s, "TituloSacadorAvalistaCEP"},
        {"", s, "TituloSacadorAvalistaUF"},
        {"", s, "TituloInscricaoSacadorAvalista"},
        {"", s, "TituloEmissaoBoleto"},
        {"", s, "TituloCategoria"},
        {"", s, "TituloPostagemBoleto"},
        {"", s, "TituloCodEmissaoBloqueto"},
        {"", s, "TituloOutrosAcrescimos"},
        {"", s, "TituloInformacoesAdicionais"},
        {"", s, "TituloInstrucoes"},
        {"", s, "TituloParcela"},
        {"", s, "TituloVariacaoCarteira"},
        {"", s, "TituloCodigoReferencia"},
        {"", s, "TituloTipoCobranca"},
        {"hibrido", T::tpBoolean, "hibrido"},
    };
}

// Every occurrence of `de` in the text becomes `para`.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
    for (std::size_t pos = texto.find(de); pos != std::string::npos;
         pos = texto.find(de, pos + para.size()))
        texto.replace(pos, de.size(), para);
    return texto;
}

bool Numerica(FieldType tipo) {
    return tipo == FieldType::Float || tipo == FieldType::Integer;
}

// A field of the object by its kind (nothing written when the kind leaves
// the field out).
void ConverteCampo(Json& objeto, const TDeDadosParaJSON& campo, Dataset& dados) {
    Field* f = campo.NomeColunaDataSet.empty() ? nullptr : dados.FindField(campo.NomeColunaDataSet);
    Json& valor = objeto[campo.NomeColunaAPI];
    switch (campo.TipoDoCampoJSON) {
        case TJSONTipoCampo::tpString:
            valor = f ? Substitui(f->AsString(), "Á", "A") : std::string();
            return;
        case TJSONTipoCampo::tpNumeric:
            if (!f)
                valor = 0;
            else if (f->DataType() == FieldType::Float)
                valor = f->AsString();
            else if (f->DataType() == FieldType::Integer)
                valor = f->AsInteger();
            else
                objeto.erase(campo.NomeColunaAPI);
            return;
        case TJSONTipoCampo::tpInteger:
            valor = f ? f->AsInteger() : 0;
            return;
        case TJSONTipoCampo::tpBoolean:
            if (!f)
                valor = false;
            else if (Numerica(f->DataType()) || f->DataType() == FieldType::Boolean)
                valor = f->AsFloat() != 0;
            else {
                const std::string t = f->AsString();
                valor = !t.empty() && std::string("TtYy").find(t[0]) != std::string::npos;
            }
            return;
        case TJSONTipoCampo::tpDate:
        case TJSONTipoCampo::tpDateTime:
            if (!f || velta::rtl::Trim(f->AsString()).empty())
                valor = nullptr;
            else
                valor = velta::rtl::FormatDateTime(campo.TipoDoCampoJSON == TJSONTipoCampo::tpDate
                                                       ? "dd-mm-yyyy"
                                                       : "dd-mm-yyyy\"T\"hh:nn:ss.zzz",
                                                   f->AsDateTime());
            return;
        case TJSONTipoCampo::tpMoney:
            if (!f)
                valor = 0;
            else if (f->DataType() == FieldType::Float)
                valor = velta::rtl::FormatFloat("#,##0.00", f->AsFloat());
            else
                objeto.erase(campo.NomeColunaAPI);
            return;
    }
}

Json Objeto(Dataset& dados, const TListaCampos& campos) {
    Json objeto = Json::object();
    for (const TDeDadosParaJSON& campo : campos)
        ConverteCampo(objeto, campo, dados);
    return objeto;
}

// The first value of a query on the title, as text; empty when none or on
// failure (the caller keeps its text then).
std::optional<std::string> ValorDoTitulo(const char* sql, double titulo, const char* coluna) {
    velta::db::Params p;
    p.CreateParam("TITULO").SetAsFloat(titulo);
    const auto linha = velta::framework::FirstRow(sql, p);
    if (!linha)
        return std::string();
    return velta::rtl::VarToStr(linha->Field(coluna));
}

// One UTF-8 character at `i` (its code point; `i` moves past it). Invalid
// bytes read as themselves, one by one.
char32_t ProximoCaractere(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

const TListaCampos& CamposBoletoPlugBoleto() {
    static const TListaCampos campos = MontaCamposBoleto();
    return campos;
}

const TListaCampos& CamposImpressaoPlugBoleto() {
    static const TListaCampos campos = {
        {"TIPO_IMPRESSAO_PLUGBOLETO", TJSONTipoCampo::tpInteger, "TipoImpressao"}};
    return campos;
}

std::string TFMXUtils::RemoveAcento(const std::string& AInputString) {
    // Latin-1 letters U+00C0..U+00FF and their ASCII best fit.
    static const char kLatin1[] =
        "AAAAAAACEEEEIIII"   // C0-CF
        "DNOOOOOxOUUUUY?s"   // D0-DF
        "aaaaaaaceeeeiiii"   // E0-EF
        "dnooooo?ouuuuy?y";  // F0-FF
    std::string saida;
    saida.reserve(AInputString.size());
    for (std::size_t i = 0; i < AInputString.size();) {
        const char32_t c = ProximoCaractere(AInputString, i);
        if (c < 0x80)
            saida += static_cast<char>(c);
        else if (c >= 0xC0 && c <= 0xFF)
            saida += kLatin1[c - 0xC0];
        else
            saida += '?';
    }
    return saida;
}

std::vector<std::string> MensagensBoleto(const std::string& observacao) {
    std::vector<std::string> mensagens;
    if (velta::rtl::Trim(observacao).empty())
        return mensagens;
    std::string texto;
    for (char c : observacao)
        if (c != '\r' && c != '\n')
            texto += c;
    for (int k = 0; k < 8; ++k) {
        const std::size_t ponto = texto.find('.');
        if (ponto == std::string::npos)
            break;
        std::string frase = TFMXUtils::RemoveAcento(velta::rtl::Trim(texto.substr(0, ponto + 1)));
        if (frase.size() > 70)
            frase.resize(70);
        mensagens.push_back(frase);
        texto.erase(0, ponto + 1);
    }
    return mensagens;
}

std::string SubstituiNumeroNota(std::string texto, double titulo) {
    if (texto.find("<numero nota>") == std::string::npos)
        return texto;
    try {
        const auto nota = ValorDoTitulo(
            "SELECT NS.NOTA_SAIDA FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
            "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
            "RT.SEQUENCIAL_NOTA_SAIDA\n"
            " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
            " ORDER BY RT.SEQUENCIAL_NOTA_SAIDA",
            titulo, "NOTA_SAIDA");
        return Substitui(texto, "<numero nota>", *nota);
    } catch (const std::exception&) {
        return texto;
    }
}

std::string SubstituiNumeroPedido(std::string texto, double titulo) {
    if (texto.find("<numero pedido>") == std::string::npos)
        return texto;
    try {
        const auto pedido = ValorDoTitulo(
            "SELECT /*PRG# 9070*/ P.NUMERO_PEDIDO FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
            " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
            " ORDER BY RT.SEQUENCIAL_PEDIDO",
            titulo, "NUMERO_PEDIDO");
        return Substitui(texto, "<numero pedido>", *pedido);
    } catch (const std::exception&) {
        return texto;
    }
}

std::string SubstituiCodigoClienteAgente(std::string texto, double titulo) {
    if (texto.find("<codigo cliente>") == std::string::npos &&
        texto.find("<codigo agente>") == std::string::npos)
        return texto;
    try {
        velta::db::Params p;
        p.CreateParam("TITULO").SetAsFloat(titulo);
        const auto linha = velta::framework::FirstRow(
            "SELECT TR.CODIGO_CLIENTE, TR.CODIGO_REPRESENTANTE FROM VELTA_FIN.TITULO_RECEBER TR\n"
            " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO",
            p);
        texto = Substitui(texto, "<codigo cliente>",
                          linha ? velta::rtl::VarToStr(linha->Field("CODIGO_CLIENTE")) : "");
        return Substitui(texto, "<codigo agente>",
                         linha ? velta::rtl::VarToStr(linha->Field("CODIGO_REPRESENTANTE")) : "");
    } catch (const std::exception&) {
        return texto;
    }
}

std::string SubstituiValorAbatimento(std::string texto, velta::rtl::Currency valor) {
    return Substitui(std::move(texto), "<valor abatimento>",
                     valor > velta::rtl::Currency()
                         ? " Conceder Abatimento de R$" +
                               velta::rtl::FormatFloat(",0.00", valor.ToDouble()) +
                               " sobre o Valor do Título"
                         : "");
}

std::string SubstituiValorMulta(std::string texto, velta::rtl::Currency valor) {
    return Substitui(std::move(texto), "<valor_multa>",
                     velta::rtl::FormatFloat("####0.00", valor.ToDouble()));
}

std::string SubstituiDiasProtesto(std::string texto, double dias) {
    return Substitui(
        std::move(texto), "<dias protesto>",
        dias > 0 ? "Sujeito a Protesto após " + velta::rtl::FloatToStr(dias) + " dias do Vencimento"
                 : "");
}

std::string MontaJSONBoletos(Dataset* Titulos, const TListaCampos& Campos, Dataset* Observacao) {
    if (!Titulos)
        return {};
    Json lista = Json::array();
    for (Titulos->First(); !Titulos->Eof(); Titulos->Next()) {
        Json objeto = Objeto(*Titulos, Campos);
        std::string observacao;
        if (Observacao) {
            Observacao->Close();
            Observacao->Open();
            observacao = Observacao->FieldByName("OBSERVACAO_BOLETO").AsString();
        }
        // The placeholders' columns, 0 when the query lacks one.
        const auto numero = [Titulos](const char* coluna) {
            const velta::db::Field* f = Titulos->FindField(coluna);
            return f != nullptr && !f->IsNull() ? f->AsFloat() : 0.0;
        };
        const double titulo = numero("SEQUENCIAL_TITULO_RECEBER");
        observacao = SubstituiNumeroNota(observacao, titulo);
        observacao = SubstituiNumeroPedido(observacao, titulo);
        observacao = SubstituiCodigoClienteAgente(observacao, titulo);
        const auto quantia = [Titulos](const char* coluna) {
            const velta::db::Field* f = Titulos->FindField(coluna);
            return f != nullptr ? velta::rtl::CurrencyOf(f->Value()) : velta::rtl::Currency();
        };
        observacao = SubstituiValorAbatimento(observacao, quantia("DESCONTO_ABATIMENTO"));
        observacao = SubstituiValorMulta(observacao, quantia("VALOR_MULTA"));
        observacao = SubstituiDiasProtesto(observacao, numero("DIAS_PROTESTO"));
        const std::vector<std::string> mensagens = MensagensBoleto(observacao);
        for (std::size_t k = 0; k < mensagens.size(); ++k)
            if (!mensagens[k].empty())
                objeto["TituloMensagem0" + std::to_string(k + 1)] = mensagens[k];
        lista.push_back(std::move(objeto));
    }
    return lista.dump();
}

std::string MontaJSONImpressao(Dataset& Titulos, const TListaCampos& Campos,
                               const std::vector<std::string>& Ids) {
    Json objeto = Objeto(Titulos, Campos);
    Json boletos = Json::array();
    for (const std::string& bruto : Ids) {
        const std::string id = velta::rtl::Trim(bruto);
        if (id == "true" || id == "false") {
            boletos.push_back(id == "true");
            continue;
        }
        if (id == "null") {
            boletos.push_back(nullptr);
            continue;
        }
        Json numero = velta::net::ParseJsonOrDiscarded<Json>(id);
        if (!numero.is_discarded() && numero.is_number())
            boletos.push_back(numero);
        else
            boletos.push_back(id);
    }
    objeto["Boletos"] = std::move(boletos);
    return objeto.dump();
}

std::string CorpoWindows1252(const std::string& jsonUtf8) {
    return velta::rtl::Utf8ToWin1252(Substitui(jsonUtf8, "</", "<\\/"));
}
