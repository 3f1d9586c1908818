#include "printing/duplicata/Duplicatas.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/os/Folders.h"
#include "platform/report/support/Spooler.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/textprint/PlainPdf.h"
#include "platform/textprint/PrinterCharset.h"
#include "platform/textprint/SpoolJob.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

void AbreDuplicatas(TF_Nota_Faturada& tela) {
    db::Query& q = tela.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().Clear();
    q.SQL().SetText(tela.sql_impressao_duplicata);
    q.SQL().Add(
        "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0) ");
    q.SQL().Add("order by nf.nota_saida");
    q.Open();
}

// A file of the folder that did not exist before (O_EXCL), readable by the
// user only.
std::string CriaArquivoExclusivo(const std::string& pasta, const std::string& bytes) {
    std::random_device semente;
    std::mt19937_64 gerador(semente());
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "Dup-%016llx.txt",
                      static_cast<unsigned long long>(gerador()));
        const std::string caminho = pasta + nome;
        const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw rtl::Exception("Não foi possível criar o arquivo " + caminho + ": " +
                                 std::strerror(errno));
        }
        std::size_t escrito = 0;
        while (escrito < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                const int erro = errno;
                ::close(fd);
                throw rtl::Exception("Não foi possível gravar o arquivo " + caminho + ": " +
                                     std::strerror(erro));
            }
            escrito += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0)
            throw rtl::Exception("Não foi possível gravar o arquivo " + caminho + ": " +
                                 std::strerror(errno));
        return caminho;
    }
    throw rtl::Exception("Não foi possível criar o arquivo das duplicatas em " + pasta);
}

// A bill's 36 lines of 136 condensed columns.
textprint::PageSetup FolhaDuplicata() {
    textprint::PageSetup folha;
    folha.rows = 36;
    folha.columns = 136;
    folha.pitch = textprint::Pitch::S17cpp;
    return folha;
}

std::string Mascara(std::string_view texto, std::size_t digitos, bool cnpj) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    if (d.empty())
        return std::string(texto);
    if (d.size() < digitos)
        d.insert(0, digitos - d.size(), '0');
    else if (d.size() > digitos)
        d.erase(0, d.size() - digitos);
    return cnpj ? FormataCNPJ(std::string_view(d)) : FormataCPF(std::string_view(d));
}

}  // namespace

void SelecionaDuplicatasChave0(TF_Nota_Faturada& tela) {
    AbreDuplicatas(tela);
    if (!tela.Q_Impressao_Duplicata.IsEmpty() || !tela.Q_Nota_Fiscal.Active() ||
        tela.Q_Nota_Fiscal.IsEmpty())
        return;
    db::Query& marchant = tela.Q_VerificaMarchant;
    marchant.Close();
    marchant.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(tela.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    marchant.Open();
    if (marchant.FieldByName("QUANTIDADE").AsFloat() > 0) {
        tela.sql_impressao_duplicata = tela.Q_DuplicataSemTitulo.SQL().Text();
        AbreDuplicatas(tela);
    }
}

void ValorPorExtenso(TF_Nota_Faturada& tela, rtl::Currency valor, int largura) {
    tela.Extenso1.SetValue(valor);
    tela.extenso = tela.Extenso1.Text();
    tela.texto1 = rtl::Copy(tela.extenso, 1, largura);
    tela.texto2 = rtl::Copy(tela.extenso, largura + 1, largura);
    tela.texto3 = rtl::Copy(tela.extenso, 2 * largura + 1, largura);
}

void ImprimeExtenso(textprint::TextPrinter& rd, TF_Nota_Faturada& tela, rtl::Currency valor,
                    int linha, int coluna) {
    tela.Extenso1.SetValue(valor);
    tela.extenso = tela.Extenso1.Text();
    const std::string texto = rtl::Trim(tela.extenso + " " + std::string(135, '*'));
    for (int parte = 0; parte < 3; ++parte)
        rd.Imp(linha + parte, coluna,
               rtl::AnsiUpperCase(RetiraAcentos(rtl::Copy(texto, parte * 43 + 1, 43))));
}

void ArquivoDuplicatas::Linha(std::string_view texto) {
    // Most lines are ASCII: each byte is its character.
    if (std::all_of(texto.begin(), texto.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        caracteres_.assign(texto.begin(), texto.end());
    } else {
        caracteres_.clear();
        for (std::size_t i = 0; i < texto.size();)
            caracteres_.push_back(rtl::DecodeUtf8(texto, i));
    }
    textprint::AppendPrinterBytes(caracteres_.data(), caracteres_.size(),
                                  textprint::Accents::Transliterate, bytes_);
    bytes_ += "\r\n";
    if (folhas_ == 0)
        NovaFolha();
    ++linha_;
    if (linha_ <= FolhaDuplicata().rows) {
        linhas_.push_back({textos_.size(), texto.size(), folhas_, linha_});
        textos_.append(texto);
    }
}

void ArquivoDuplicatas::Controle(std::string_view codigos) {
    bytes_.append(codigos);
    bytes_ += "\r\n";
    // Each bill starts at its condensed code.
    if (codigos == kCondensado)
        NovaFolha();
}

void ArquivoDuplicatas::NovaFolha() {
    ++folhas_;
    linha_ = 0;
}

std::vector<textprint::Page> ArquivoDuplicatas::Paginas() const {
    std::vector<textprint::Page> paginas;
    paginas.reserve(static_cast<std::size_t>(folhas_));
    for (int f = 1; f <= folhas_; ++f)
        paginas.emplace_back(f, FolhaDuplicata());
    for (const LinhaDaFolha& l : linhas_)
        paginas[static_cast<std::size_t>(l.folha) - 1].Place(
            l.linha, 1, std::string_view(textos_).substr(l.inicio, l.tamanho), {});
    return paginas;
}

textprint::SpoolJob ArquivoDuplicatas::Retem(TF_Nota_Faturada& tela) const {
    std::string pasta = ValorConfiguracaoVelta("PASTA_DUPLICATAS");
    if (pasta.empty())
        pasta = os::TemporaryFolder();
    report::SpoolTarget destino = tela.RDPrintDup.Target();
    // The folder printer's picture is the bills' pages, not the component's
    // (which printed none of them).
    if (!destino.picture.empty() && folhas_ > 0)
        destino.picture = textprint::RenderPlainPdf(Paginas(), tela.RDPrintDup.TitulodoRelatorio);
    textprint::SpoolJob trabalho(bytes_, destino);
    tela.F = Grava(pasta);
    return trabalho;
}

void ImprimeDuplicatasTexto(TF_Nota_Faturada& tela,
                            const std::function<void(const db::Dataset&, LinhasDuplicata&)>& linhas,
                            bool marca) {
    db::Query& q = tela.Q_Impressao_Duplicata;
    ArquivoDuplicatas arquivo;
    std::vector<double> titulos;
    std::vector<std::string> numeros;
    const db::Field* titulo = q.FindField("SEQUENCIAL_TITULO_RECEBER");
    const db::Field* numero = q.FindField("NUMERO_TITULO");
    for (q.First(); !q.Eof(); q.Next()) {
        ValorPorExtenso(tela, rtl::CurrencyOf(q.FieldByName("VALOR").Value()), 90);
        LinhasDuplicata l;
        linhas(q, l);
        arquivo.Controle(ArquivoDuplicatas::kCondensado);
        for (std::size_t i = 2; i < l.size(); ++i)
            arquivo.Linha(l[i]);
        if (titulo != nullptr && !titulo->IsNull() && titulo->AsFloat() > 0) {
            titulos.push_back(titulo->AsFloat());
            numeros.push_back(numero != nullptr ? numero->AsString()
                                                : rtl::FormatFloat("0", titulo->AsFloat()));
        }
    }
    arquivo.Controle(ArquivoDuplicatas::kFimCondensado);
    textprint::SpoolJob trabalho = arquivo.Retem(tela);
    db::Database& base = q.GetDatabase();
    TransacaoNota transacao(base);
    EntregaNumerada(std::move(trabalho), transacao,
                    marca ? NumeracaoDasDuplicatas(base, titulos, numeros) : Numeracao{});
}

std::string LinhaValores(const db::Dataset& d, int recuo, int antesVencimento) {
    return Brancos(recuo) + rtl::FormatFloat("000000", d.FieldByName("NOTA_SAIDA").AsFloat()) +
           Brancos(17) + Valor(d.FieldByName("VALOR")) + Brancos(17) +
           d.FieldByName("NUMERO_TITULO").AsString() + Brancos(antesVencimento) +
           Data(d, "DATA_VENCIMENTO");
}

std::string ValorDuplicata(rtl::Currency valor) {
    return rtl::FormatCurr(",0.00", valor);
}

std::string VencimentoOuApresentacao(const db::Dataset& d) {
    const db::Field& vencimento = d.FieldByName("DATA_VENCIMENTO");
    if (!vencimento.IsNull() &&
        vencimento.AsDateTime() == d.FieldByName("DATA_EMISSAO").AsDateTime())
        return "C/Apresen.";
    return Data(d, "DATA_VENCIMENTO");
}

void LinhasExtenso(LinhasDuplicata& l, const TF_Nota_Faturada& tela, int primeira, int recuo) {
    const std::string margem = Brancos(recuo);
    l[primeira] = margem + rtl::AnsiUpperCase(tela.texto1);
    l[primeira + 1] = margem + rtl::AnsiUpperCase(tela.texto2);
    l[primeira + 2] = margem + rtl::AnsiUpperCase(tela.texto3);
}

std::string Brancos(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

std::string ArquivoDuplicatas::Grava(const std::string& pasta) const {
    return CriaArquivoExclusivo(pasta.empty() || pasta.back() == '/' ? pasta : pasta + '/', bytes_);
}

Numeracao NumeracaoDasDuplicatas(db::Database& base, std::vector<double> titulos,
                                 const std::vector<std::string>& numeros) {
    if (titulos.empty())
        return {};
    std::string nomes;
    for (const std::string& numero : numeros)
        nomes += (nomes.empty() ? "" : ", ") + numero;
    return Numeracao("duplicatas " + nomes, [&base, titulos = std::move(titulos)] {
        for (double titulo : titulos) {
            db::Params p;
            p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
            base.ExecSQL(
                "UPDATE velta_fin.titulo_receber tr                                 \n"
                "   SET tr.situacao_duplicata = 'I'                               \n"
                " WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber \n"
                "   AND tr.situacao_duplicata = 'G'                               \n",
                p);
        }
    });
}

std::string FormataCnpjDuplicata(std::string_view texto) {
    return Mascara(texto, 14, true);
}

std::string FormataCpfDuplicata(std::string_view texto) {
    return Mascara(texto, 11, false);
}

std::string DataPorExtenso(double data) {
    const TPartesDataHora partes = DecompoeDataHora(data);
    return rtl::FormatDateTime("dd", data) + " DE " +
           rtl::AnsiUpperCase(MesPorExtenso(partes.Mes)) + " DE " +
           rtl::FormatDateTime("yyyy", data);
}

}  // namespace velta::printing
