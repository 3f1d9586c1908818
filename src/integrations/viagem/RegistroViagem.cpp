#include "integrations/viagem/RegistroViagem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/FormatDateTime.h"

namespace velta::integrations::viagem {

Campo Campo::Texto(std::string nome, std::string valor) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = Tipo::Texto;
    c.preenchido = true;
    c.valor = std::move(valor);
    return c;
}

Campo Campo::Inteiro(std::string nome, long long valor) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = Tipo::Inteiro;
    c.preenchido = true;
    c.valor = std::to_string(valor);
    return c;
}

Campo Campo::Decimal(std::string nome, std::string valor) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = Tipo::Decimal;
    c.preenchido = true;
    c.valor = std::move(valor);
    return c;
}

Campo Campo::DataHora(std::string nome, rtl::TDateTime valor) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = Tipo::DataHora;
    c.preenchido = true;
    c.momento = valor;
    return c;
}

Campo Campo::NaoPreenchido(std::string nome, Tipo tipo) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = tipo;
    return c;
}

Campo Campo::Lista(std::string nome, std::string tipoEntrada,
                   std::vector<std::vector<Campo>> entradas) {
    Campo c;
    c.nome = std::move(nome);
    c.tipo = Tipo::Lista;
    c.preenchido = true;
    c.tipoEntrada = std::move(tipoEntrada);
    c.entradas = std::move(entradas);
    return c;
}

namespace {

// A sum in ten-thousandths with one decimal, half away from zero.
std::string UmaCasaDeMilesimos(long long milesimos) {
    const long long decimos = (std::llabs(milesimos) + 500) / 1000 * (milesimos < 0 ? -1 : 1);
    const long long inteiro = std::llabs(decimos) / 10;
    const long long fracao = std::llabs(decimos) % 10;
    return std::string(decimos < 0 ? "-" : "") + std::to_string(inteiro) + "." +
           std::to_string(fracao);
}

}  // namespace

std::string UmaCasaDecimal(const std::vector<double>& numeros) {
    long long milesimos = 0;  // ten-thousandths
    for (double v : numeros)
        milesimos += std::llround(v * 10000.0);
    return UmaCasaDeMilesimos(milesimos);
}

std::string UmaCasaDecimal(const std::vector<rtl::Currency>& quantias) {
    rtl::Currency soma;
    for (rtl::Currency q : quantias)
        soma += q;
    return UmaCasaDeMilesimos(soma.Raw());
}

std::string DecimalExato(double numero) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.15g", numero);
    std::string s = texto;
    if (s.find_first_of("eE") != std::string::npos) {
        std::snprintf(texto, sizeof texto, "%.6f", numero);
        s = texto;
    }
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string EscapaXml(const std::string& texto) {
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

namespace {

std::string Elemento(const std::string& nome, const std::string& conteudo) {
    if (conteudo.empty())
        return "<" + nome + "/>";
    return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

void Requisicao(const Registro& registro, std::string& xml) {
    for (const Campo& c : registro) {
        if (!c.preenchido)
            continue;
        switch (c.tipo) {
            case Campo::Tipo::Lista: {
                std::string lista;
                for (const Registro& entrada : c.entradas) {
                    std::string interno;
                    Requisicao(entrada, interno);
                    lista += Elemento(c.tipoEntrada, interno);
                }
                xml += Elemento(c.nome, lista);
                break;
            }
            case Campo::Tipo::DataHora:
                xml += Elemento(c.nome,
                                rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", c.momento));
                break;
            default:
                xml += Elemento(c.nome, EscapaXml(c.valor));
        }
    }
}

void Copia(const Registro& registro, const std::string& aninhado, std::string& xml) {
    for (const Campo& c : registro) {
        std::string conteudo;
        switch (c.tipo) {
            case Campo::Tipo::Lista:
                for (const Registro& entrada : c.entradas) {
                    std::string interno;
                    Copia(entrada, aninhado, interno);
                    conteudo += Elemento(aninhado.empty() ? c.tipoEntrada : aninhado, interno);
                }
                break;
            case Campo::Tipo::DataHora:
                if (c.preenchido)
                    conteudo = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", c.momento);
                break;
            case Campo::Tipo::Inteiro:
                conteudo = c.preenchido ? c.valor : "0";
                break;
            case Campo::Tipo::Booleano:
                conteudo = c.preenchido && c.valor == "true" ? "True" : "False";
                break;
            case Campo::Tipo::Decimal:
                if (c.preenchido)
                    conteudo = DecimalExato(std::strtod(c.valor.c_str(), nullptr));
                break;
            case Campo::Tipo::Texto:
                conteudo = EscapaXml(c.valor);
                break;
        }
        xml += Elemento(c.nome, conteudo);
    }
}

}  // namespace

std::string XmlRequisicao(const std::string& nome, const Registro& registro) {
    std::string interno;
    Requisicao(registro, interno);
    return Elemento(nome, interno);
}

std::string XmlCopia(const std::string& operacao, const std::string& ns, const std::string& antes,
                     const std::string& nomeRegistro, const std::string& nomeAninhado,
                     const Registro& registro) {
    std::string interno;
    Copia(registro, nomeAninhado, interno);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><" +
           operacao + " xmlns=\"" + EscapaXml(ns) + "\">" + antes +
           Elemento(nomeRegistro, interno) + "</" + operacao + "></soap:Body></soap:Envelope>";
}

}  // namespace velta::integrations::viagem
