#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"

#include <cmath>
#include <cstdint>

#include "billing/invoiced_notes/Extenso.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextLayout.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::report;

TF_RRelatorioNotaPromissoria* F_RRelatorioNotaPromissoria = nullptr;

namespace {

constexpr double kTamanhoFonte = 9;
// The width of the first due-date line and of the first amount line.
constexpr double kLarguraData = 168;
constexpr double kLarguraExtenso = 122;

const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                              "Maio",     "Junho",     "Julho",    "Agosto",
                              "Setembro", "Outubro",   "Novembro", "Dezembro"};

Font FonteNota() {
    Font f;
    f.size = kTamanhoFonte;
    return f;
}

Label& Texto(Band& b, const std::string& nome, const std::string& texto, double x, double y,
             double w, bool negrito = false) {
    return PlaceLabel(b, nome, texto, x, y, w, 4.5, kTamanhoFonte, negrito);
}

void Traco(Band& b, const std::string& nome, double x, double y, double w) {
    report::Line& l = b.Add<report::Line>(nome);
    l.Left = x;
    l.Top = y;
    l.Width = w;
    l.Height = 0.5;
    l.Edge = report::Line::Position::Top;
}

std::string Campo(const db::Dataset& d, const char* nome) {
    const db::Field& f = d.FieldByName(nome);
    return f.IsNull() ? std::string() : rtl::Trim(f.AsString());
}

double Largura(TextMeasure& medida, const FontUse& fonte, const std::string& texto) {
    return medida.Width(fonte, texto);
}

}  // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria(ui::Component* AOwner, std::string name)
    : ui::Component(AOwner, std::move(name)),
      relatorio_(std::make_unique<Report>("NotaPromissoria")) {
    Q_Relatorio.SetDatabaseName("Data_Base");
    Q_Relatorio.SQL().SetText(
        "SELECT /*PRG# 8005*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR,"
        "       T.DATA_VENCIMENTO, T.DATA_EMISSAO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"
        "       NVL(E.CNPJ, E.CGC) CGC_EMPRESA, E.CIDADE CIDADE_EMPRESA, E.UF UF_EMPRESA,"
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.INSCRICAO_ESTADUAL,"
        "       C.ENDERECO, C.NUMERO, C.BAIRRO, C.CIDADE, C.UF"
        "  FROM VELTA_FIN.TITULO_RECEBER T"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
        "                                        WHERE CHAVE = 0)"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    Q_Titulos.SetDatabaseName("Data_Base");
    Q_Titulos.SQL().SetText(
        "SELECT /*PRG# 8005*/ T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO"
        "  FROM VELTA_FIN.LINK_RECEBIMENTO_NOTA L"
        "  JOIN VELTA_FIN.RECEBIMENTO_TITULO R"
        "    ON R.SEQUENCIAL_RECEBIMENTO_TITULO = L.ID_RECEBIMENTO_TITULO"
        "  JOIN VELTA_FIN.TITULO_RECEBER T"
        "    ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " WHERE L.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
        " ORDER BY T.NUMERO_TITULO");
    Monta();
}

TF_RRelatorioNotaPromissoria::~TF_RRelatorioNotaPromissoria() {
    if (F_RRelatorioNotaPromissoria == this)
        F_RRelatorioNotaPromissoria = nullptr;
}

void TF_RRelatorioNotaPromissoria::Monta() {
    Report& r = *relatorio_;
    r.PrinterSetup.PaperName = "Custom";
    r.PrinterSetup.PaperWidth = 210.08;
    r.PrinterSetup.PaperHeight = 137.58;
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginTop = r.PrinterSetup.MarginRight =
        r.PrinterSetup.MarginBottom = 10;
    r.AddPipeline(std::make_unique<DBPipeline>("Q_Relatorio", Q_Relatorio));
    r.AddPipeline(std::make_unique<DBPipeline>("Q_Titulos", Q_Titulos));
    r.DataPipeline = "Q_Relatorio";

    Band& nota = r.AddBand(BandKind::Detail, "DetailBand1", 92);
    nota.NewPage = true;
    report::Shape& moldura = nota.Add<report::Shape>("QRShape1");
    moldura.Width = 190;
    moldura.Height = 90;
    Texto(nota, "lblVencimento", "Vencimento", 92, 3, 24, true);
    Texto(nota, "QRDia", "", 117, 3, 6);
    Texto(nota, "lblDe1", "de", 124, 3, 5);
    Texto(nota, "QRMes", "", 130, 3, 22);
    Texto(nota, "lblDe2", "de", 153, 3, 5);
    Texto(nota, "QRAno", "", 159, 3, 10);
    Texto(nota, "lblNumero", "Nº", 4, 12, 6, true);
    Texto(nota, "QRNumero", "", 11, 12, 50);
    Label& valor = Texto(nota, "QRValor", "", 130, 12, 56, true);
    valor.Alignment = Alignment::Right;
    Texto(nota, "lblAos", "Ao (s)", 4, 21, 13);
    Texto(nota, "QRData1", "", 18, 21, kLarguraData);
    Traco(nota, "QRLinhaData1", 18, 25.5, kLarguraData);
    Texto(nota, "QRData2", "", 4, 27, 182);
    Traco(nota, "QRLinhaData2", 4, 31.5, 182);
    Texto(nota, "lblPagarei", "pagarei por esta única via de NOTA PROMISSÓRIA", 4, 34, 120, true);
    Texto(nota, "lblAo", "ao", 4, 41, 6);
    Texto(nota, "QRCredor", "", 11, 41, 110);
    Texto(nota, "lblCnpjCredor", "CPF/CNPJ", 124, 41, 18);
    Texto(nota, "QRCnpjCredor", "", 143, 41, 43);
    Texto(nota, "lblQuantia", "ou à sua ordem, a quantia de", 4, 48, 60);
    for (const char* n : {"QRValor1", "QRValor2"}) {
        const bool primeira = std::string(n) == "QRValor1";
        Label& l = Texto(nota, n, "", primeira ? 64 : 4, primeira ? 48 : 54,
                         primeira ? kLarguraExtenso : 182);
        l.Transparent = false;
        l.Background = Color{0xE0, 0xE0, 0xE0};
    }
    Texto(nota, "lblPagavel", "em moeda corrente deste país, pagável em ", 4, 61, 72);
    Texto(nota, "QRPraca", "", 77, 61, 109);
    Texto(nota, "lblEmitente", "Emitente:", 4, 68, 18, true);
    Texto(nota, "QREmitente", "", 23, 68, 92);
    Texto(nota, "lblCnpjEmitente", "CPF/CNPJ:", 4, 74, 18, true);
    Texto(nota, "QRCnpjEmitente", "", 23, 74, 44);
    Texto(nota, "QRRg", "", 68, 74, 47);
    Label& emissao = Texto(nota, "QREmissao", "", 118, 68, 70);
    emissao.Alignment = Alignment::Center;
    Traco(nota, "QRAssinatura", 118, 78, 70);
    Texto(nota, "lblEndereco", "Endereço:", 4, 81, 18, true);
    Texto(nota, "QREndereco", "", 23, 81, 163);
    nota.BeforePrint = [this](Band& b) { PreparaNota(b); };

    Band& cabecalho = r.AddBand(BandKind::Child, "ChildBand1", 6);
    cabecalho.ParentBand = "DetailBand1";
    report::Shape& quadro = cabecalho.Add<report::Shape>("QRShape2");
    quadro.Left = 76;
    quadro.Width = 114;
    quadro.Height = 5.5;
    Texto(cabecalho, "lblNumeroTitulo", "Número Título", 78, 0.5, 36, true);
    Texto(cabecalho, "lblValorTitulo", "Valor Título", 116, 0.5, 34, true);
    Texto(cabecalho, "lblValorLiquidado", "Valor Liquidado", 152, 0.5, 36, true);

    Band& linha = r.AddBand(BandKind::Child, "ChildBand2", 5);
    linha.ParentBand = "DetailBand1";
    linha.DataPipeline = "Q_Titulos";
    Label& referente =
        Texto(linha, "lblReferente", "Nota Promissória referente ao(s) Título(s) :", 0, 0.5, 75);
    PlaceField(linha, "QRNumeroTitulo", "Q_Titulos", "NUMERO_TITULO", 78, 0.5, 36, 4.5,
               kTamanhoFonte);
    for (const auto& [nome, campo, x] : {std::tuple{"QRValorTitulo", "VALOR", 116.0},
                                         std::tuple{"QRValorLiquidado", "VALOR_LIQUIDO", 152.0}}) {
        DBText& t =
            PlaceField(linha, nome, "Q_Titulos", campo, x, 0.5, 34, 4.5, kTamanhoFonte, ",0.00");
        t.Alignment = Alignment::Right;
    }
    linha.AfterPrint = [&referente](Band&) { referente.Visible = false; };

    Band& fecho = r.AddBand(BandKind::Child, "ChildBand3", 2);
    fecho.ParentBand = "DetailBand1";
    Traco(fecho, "QRLinhaFecho", 76, 0.5, 114);
    // The first listed title of each note carries the caption.
    cabecalho.BeforePrint = [&referente](Band&) { referente.Visible = true; };
}

void TF_RRelatorioNotaPromissoria::PreparaNota(Band& b) {
    const db::Dataset& q = Q_Relatorio;
    Q_Titulos.Close();
    Q_Titulos.ParamByName("sequencial_titulo_receber")
        .SetValue(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    Q_Titulos.Open();
    auto poe = [&b](const char* nome, const std::string& texto) {
        static_cast<Label*>(b.Find(nome))->Caption = texto;
    };
    const db::Field& vencimento = q.FieldByName("DATA_VENCIMENTO");
    const double data = vencimento.IsNull() ? 0 : std::floor(vencimento.AsDateTime());
    int ano = 0, mes = 0, dia = 0;
    rtl::DecodeDate(data, ano, mes, dia);
    poe("QRDia", rtl::FormatDateTime("dd", data));
    poe("QRMes", mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "");
    poe("QRAno", rtl::FormatDateTime("yyyy", data));
    poe("QRNumero", Campo(q, "NUMERO_TITULO"));
    const rtl::Currency valor = rtl::CurrencyOf(q.FieldByName("VALOR").Value());
    poe("QRValor", rtl::FormatFloat("R$,0.00", valor.ToDouble()));
    const auto datas = DuasLinhas(DataPorExtenso(data), kLarguraData);
    poe("QRData1", datas.first);
    poe("QRData2", Preenche(datas.second, 182));
    const auto valores = DuasLinhas(ValorPorExtenso(valor), kLarguraExtenso);
    poe("QRValor1", valores.first);
    poe("QRValor2", Preenche(valores.second, 182));
    const std::string praca = Campo(q, "CIDADE_EMPRESA") + "/" + Campo(q, "UF_EMPRESA");
    poe("QRCredor", Campo(q, "RAZAO_SOCIAL_EMPRESA"));
    poe("QRCnpjCredor", Campo(q, "CGC_EMPRESA"));
    poe("QRPraca", praca);
    poe("QREmitente", Campo(q, "RAZAO_SOCIAL_CLIENTE"));
    poe("QRCnpjEmitente", Campo(q, "CGC_CLIENTE"));
    poe("QRRg", "RG: " + Campo(q, "INSCRICAO_ESTADUAL"));
    poe("QREndereco", Campo(q, "ENDERECO") + " " + Campo(q, "NUMERO") + " - " + Campo(q, "BAIRRO") +
                          " - " + Campo(q, "CIDADE") + "/" + Campo(q, "UF"));
    const db::Field& emissao = q.FieldByName("DATA_EMISSAO");
    poe("QREmissao",
        praca + ", " +
            (emissao.IsNull() ? std::string()
                              : rtl::FormatDateTime("dd/mm/yyyy", emissao.AsDateTime())));
}

std::string TF_RRelatorioNotaPromissoria::Preenche(const std::string& texto, double largura) {
    TextMeasure medida;
    const FontUse fonte = UseFont(FonteNota());
    // The most of the 80 " *" that fit. A text's width is the sum of its
    // glyphs' advances, so each " *" adds the same width.
    const double livre = largura - Largura(medida, fonte, texto);
    const double passo = Largura(medida, fonte, " *");
    int cabe = 0;
    while (cabe < 80 && (cabe + 1) * passo <= livre)
        ++cabe;
    std::string linha = texto;
    for (int i = 0; i < cabe; ++i)
        linha += " *";
    return linha;
}

std::pair<std::string, std::string> TF_RRelatorioNotaPromissoria::DuasLinhas(
    const std::string& texto, double largura) {
    TextMeasure medida;
    const FontUse fonte = UseFont(FonteNota());
    // The words as far as the first line holds them; the rest goes below.
    // The line's width grows by each word's own width (with its space).
    std::string primeira, resto = rtl::Trim(texto);
    double ocupada = 0;
    while (!resto.empty()) {
        const std::size_t fim = resto.find(' ');
        const std::string palavra = resto.substr(0, fim);
        const double mais = Largura(medida, fonte, primeira.empty() ? palavra : " " + palavra);
        if (ocupada + mais > largura)
            break;
        ocupada += mais;
        primeira = primeira.empty() ? palavra : primeira + " " + palavra;
        resto = fim == std::string::npos ? std::string() : rtl::Trim(resto.substr(fim + 1));
    }
    return {Preenche(primeira, largura), resto};
}

std::string TF_RRelatorioNotaPromissoria::DataPorExtenso(double data) {
    int ano = 0, mes = 0, dia = 0;
    rtl::DecodeDate(data, ano, mes, dia);
    TExtenso numeros;
    numeros.MoedaSingular = numeros.MoedaPlural = numeros.CentavoSingular = numeros.CentavoPlural =
        "";
    numeros.SetValue(rtl::Currency::FromCents(std::int64_t{dia} * 100));
    const std::string diaExtenso = rtl::Trim(numeros.Text());
    numeros.SetValue(rtl::Currency::FromCents(std::int64_t{ano} * 100));
    const std::string anoExtenso = rtl::Trim(numeros.Text());
    return diaExtenso + " dia(s) do mês de " + (mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "") +
           " do ano de " + anoExtenso;
}

std::string TF_RRelatorioNotaPromissoria::ValorPorExtenso(rtl::Currency valor) {
    TExtenso extenso;
    extenso.SetValue(valor);
    return rtl::Trim(extenso.Text());
}

Document TF_RRelatorioNotaPromissoria::Documento() {
    Q_Relatorio.Close();
    Q_Relatorio.Open();
    return relatorio_->Generate();
}

void TF_RRelatorioNotaPromissoria::Visualiza() {
    Q_Relatorio.Close();
    Q_Relatorio.Open();
    relatorio_->DeviceType = "Screen";
    relatorio_->Print();
}
