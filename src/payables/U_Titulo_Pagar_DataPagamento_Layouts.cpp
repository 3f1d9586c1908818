// The six receipt layouts of the payable titles, A4 portrait. Layouts B to
// F print one receipt per creditor row of Q_Recibo, with the letterhead of
// the paying company, the declaration with the amount in figures and in
// words, and the creditor; layout A prints one receipt per title.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/global/LogoRelatorio.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/AmountInWords.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::report;

namespace {

constexpr double kLarguraRecibo = 197.3;
constexpr double kFonteRecibo = 9;
constexpr const char* kFormatoRecibo = "#,0.00;-#,0.00";
const char* const kFechoQuitacao =
    "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
    "mais tendo a receber. ";
const char* const kFechoSimples = "Por ser verdade, firmo o presente recibo. ";
const char* const kReferente = "referente ao pagamento do(s):";

// An amount in cents (a half cent away from zero), as the receipt writes it.
double CentavosRecibo(rtl::Currency valor) {
    return rtl::Currency::FromCents(valor.Cents()).ToDouble();
}

std::string ValorRecibo(rtl::Currency valor) {
    return rtl::FormatFloat(kFormatoRecibo, CentavosRecibo(valor));
}

std::string ExtensoRecibo(rtl::Currency valor) {
    return "(" + rtl::AmountInWords(valor) + ")";
}

std::string CampoRecibo(const db::Dataset& d, const char* nome) {
    const db::Field& f = d.FieldByName(nome);
    return f.IsNull() ? std::string() : rtl::Trim(f.AsString());
}

Label& TextoRecibo(Band& b, const std::string& nome, const std::string& texto, double x, double y,
                   double w, bool negrito = false, double tamanho = kFonteRecibo) {
    return PlaceLabel(b, nome, texto, x, y, w, tamanho * 0.5, tamanho, negrito);
}

DBText& CampoDe(Band& b, const std::string& nome, const std::string& pipeline,
                const std::string& campo, double x, double y, double w) {
    return PlaceField(b, nome, pipeline, campo, x, y, w, kFonteRecibo * 0.5, kFonteRecibo);
}

// A box of several lines: a Memo of lines set per receipt, or a DBMemo of
// a column of the receipt's row.
template <class Caixa>
Caixa& CaixaRecibo(Band& b, const std::string& nome, double x, double y, double w, double h) {
    Caixa& m = b.Add<Caixa>(nome);
    m.Left = x;
    m.Top = y;
    m.Width = w;
    m.Height = h;
    m.Font.size = kFonteRecibo;
    return m;
}

DBMemo& CampoLongo(Band& b, const std::string& nome, const std::string& campo, double x, double y,
                   double w, double h) {
    DBMemo& m = CaixaRecibo<DBMemo>(b, nome, x, y, w, h);
    m.DataField = campo;
    return m;
}

void Moldura(Band& b, const std::string& nome, double x, double y, double w, double h) {
    Shape& s = b.Add<Shape>(nome);
    s.Left = x;
    s.Top = y;
    s.Width = w;
    s.Height = h;
}

void TracoRecibo(Band& b, const std::string& nome, double x, double y, double w) {
    Line& l = b.Add<Line>(nome);
    l.Left = x;
    l.Top = y;
    l.Width = w;
    l.Height = 0.5;
    l.Edge = Line::Position::Top;
}

// What changes per creditor on one copy of a receipt.
struct ViaRecibo {
    Label* valorCaixa = nullptr;
    Label* valorDeclaracao = nullptr;
    Label* extenso = nullptr;
    Label* referente = nullptr;
    Memo* formas = nullptr;
    Memo* observacoes = nullptr;
    Label* fecho = nullptr;
    Label* local = nullptr;
};

// One copy of layouts B to F from `topo` mm of the band: the letterhead,
// the declaration, the layout's own lines, the place and date, the
// signature and the creditor.
ViaRecibo MontaVia(Band& b, Image*& logo, const std::string& layout, int via, double topo) {
    const std::string n = std::to_string(via);
    const bool f = layout == "LAYOUT_F";
    const bool c = layout == "LAYOUT_C";
    const bool d = layout == "LAYOUT_D";
    ViaRecibo v;
    logo = &AdicionarLogoRelatorio(b, "imgLogo" + n, topo, 35, 18);
    TextoRecibo(b, "lblRecibo" + n, "  Recibo", 40, topo, 40, true, 16);
    TextoRecibo(b, "lblFone" + n, "Fone/Fax", 100, topo + 2, 18, true);
    CampoDe(b, "dbFone" + n, "Q_Empresa_Report", "FAX", 118, topo + 2, 30);
    TextoRecibo(b, "lblEmpresa" + n, "Empresa", 40, topo + 10, 24, true);
    CampoDe(b, "dbEmpresa" + n, "Q_Empresa_Report", "RAZAO_SOCIAL", 64, topo + 10, 84);
    TextoRecibo(b, "lblFilial" + n, f ? "Endereço" : "Filial", 40, topo + 15, 24, true);
    CampoDe(b, "dbFilial" + n, "Q_Empresa_Report", "FILIAL", 64, topo + 15, 84);
    CampoDe(b, "dbEndereco" + n, "Q_Empresa_Report", "ENDERECO", 64, topo + 20, 84);
    TextoRecibo(b, "lblInscricao" + n, f ? "Inscrição Estadual" : "Inscr. Est.", 40, topo + 25,
                f ? 33 : 24, true);
    CampoDe(b, "dbInscricao" + n, "Q_Empresa_Report",
            f ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL", f ? 73 : 64, topo + 25,
            f ? 32 : 41);
    TextoRecibo(b, "lblCnpj" + n, "CNPJ", 106, topo + 25, 10, true);
    CampoDe(b, "dbCnpj" + n, "Q_Empresa_Report", f ? "CGC_FORMATADO" : "CGC", 116, topo + 25, 36);
    Moldura(b, "shpValor" + n, 153, topo + 8, 44, 16);
    TextoRecibo(b, "lblValorRecebido" + n, "Valor Recebido", 155, topo + 9, 40, true);
    TextoRecibo(b, "lblRS" + n, "R$", 155, topo + 16, 6, true);
    v.valorCaixa = &TextoRecibo(b, "lblValorCaixa" + n, "", 161, topo + 16, 34, true);
    v.valorCaixa->Alignment = Alignment::Right;

    const std::string firma =
        f ? "DECLARO, para os devidos fins de direito, ter recebido da empresa "
          : "DECLARO, para os devidos fins de direito, ter recebido da firma";
    TextoRecibo(b, "lblDeclaro" + n, firma, 0, topo + 34, 112);
    CampoDe(b, "dbFirma" + n, "Q_Firma", "RAZAO_SOCIAL", 112, topo + 34, 85);
    TextoRecibo(b, "lblImportancia" + n, "a importância líquida de R$", 0, topo + 40, 46);
    v.valorDeclaracao = &TextoRecibo(b, "lblValorDeclaracao" + n, "", 46, topo + 40, 28, true);
    v.extenso = &TextoRecibo(b, "lblExtenso" + n, "", 0, topo + 46, kLarguraRecibo);
    v.extenso->WordWrap = true;
    v.extenso->Height = 9;
    v.referente = &TextoRecibo(b, "lblReferente" + n, kReferente, 0, topo + 56, 80);
    TextoRecibo(b, "lblTitulos" + n, "Título(s):", 0, topo + 62, 32, true);
    CampoLongo(b, "dbTitulos" + n, "NUMERO_TITULO", 32, topo + 62, 165, 9);
    TextoRecibo(b, "lblEmissoes" + n, f ? "Data de Emissão:" : "Emissão(ões):", 0, topo + 72, 32,
                true);
    CampoLongo(b, "dbEmissoes" + n, "EMISSAO", 32, topo + 72, 165, 9);
    if (layout == "LAYOUT_E") {
        TextoRecibo(b, "lblVencimentos" + n, "Vencimento(s):", 0, topo + 82, 32, true);
        CampoLongo(b, "dbVencimentos" + n, "VENCIMENTO", 32, topo + 82, 165, 9);
    }
    // Layout D has one copy: its payments take the room of the second.
    const double desce = d ? 40 : 0;
    if (f || c || d) {
        TextoRecibo(b, "lblFormas" + n,
                    f ? "Através das formas de Pagamento:" : "Através das formas de pagamento:", 0,
                    topo + 82, 70, true);
        v.formas = &CaixaRecibo<Memo>(b, "mmFormas" + n, 0, topo + 87, c ? 120 : kLarguraRecibo,
                                      f ? 13 : 18 + desce);
        v.formas->Font.size = 8;
    }
    if (f) {
        TextoRecibo(b, "lblObservacao" + n, "Observação:", 0, topo + 100, 32, true);
        CampoLongo(b, "dbObservacao" + n, "OBSERVACAO", 32, topo + 100, 165, 5);
    }
    if (c) {
        TextoRecibo(b, "lblObservacoes" + n, "Observações:", 122, topo + 82, 40, true);
        v.observacoes = &CaixaRecibo<Memo>(b, "mmObservacoes" + n, 122, topo + 87, 75, 18);
        v.observacoes->Font.size = 8;
    }
    v.fecho =
        &TextoRecibo(b, "lblFecho" + n, kFechoQuitacao, 0, topo + 106 + desce, kLarguraRecibo);
    v.fecho->WordWrap = true;
    v.fecho->Height = 9;
    v.local = &TextoRecibo(b, "lblLocal" + n, "", 0, topo + 118 + desce, 110);
    TracoRecibo(b, "linAssinatura" + n, 120, topo + 120 + desce, 77);
    TextoRecibo(b, "lblAssinatura" + n, "Assinatura", 148, topo + 121 + desce, 24);
    struct Linha {
        const char* rotulo;
        const char* campo;
        double x, y, w;
    };
    for (const Linha& l : {Linha{"Nome", "RAZAO_SOCIAL_FORNECEDOR", 0, 126, 110},
                           Linha{"Endereço", "ENDERECO_FORNECEDOR", 0, 130.5, 110},
                           Linha{"Cidade", "CIDADE_FORNECEDOR", 0, 135, 70},
                           Linha{"CPF/CNPJ:", "CGC", 90, 135, 50}}) {
        TextoRecibo(b, std::string("lbl") + l.campo + n, l.rotulo, l.x, topo + l.y + desce, 20,
                    true);
        CampoDe(b, std::string("db") + l.campo + n, "", l.campo, l.x + 21, topo + l.y + desce, l.w);
    }
    TextoRecibo(b, "lblVia" + n, via == 1 ? "1ª Via" : "2ª Via", 177, topo + 135 + desce, 20, true);
    return v;
}

}  // namespace

std::unique_ptr<Report> TF_Titulo_Pagar_DataPagamento::Relatorio(const std::string& layout) {
    const bool a = layout != "LAYOUT_B" && layout != "LAYOUT_C" && layout != "LAYOUT_D" &&
                   layout != "LAYOUT_E" && layout != "LAYOUT_F";
    const char* nomes[] = {"ppReport4", "ppReport1", "ppReport2",
                           "ppReport3", "ppReport5", "ppRLayout_F"};
    const std::string letra = a ? "A" : layout.substr(7);
    auto rp = std::make_unique<Report>(nomes[a ? 0 : letra[0] - 'A']);
    rp->PrinterSetup.SetPaper("A4");
    const double margem = layout == "LAYOUT_F" ? 5.08 : 6.35;
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight =
        rp->PrinterSetup.MarginBottom = margem;
    if (a) {
        rp->AddPipeline(std::make_unique<DBPipeline>("Q_Recibo_layoutA", Q_Recibo_layoutA));
        rp->DataPipeline = "Q_Recibo_layoutA";
        Band& b = rp->AddBand(BandKind::Detail, "ppGroupHeaderBand4", 140);
        b.NewPage = true;
        TextoRecibo(b, "lblTituloA", "R E C I B O", 70, 0, 60, true, 16).Alignment =
            Alignment::Center;
        struct Valor {
            const char* rotulo;
            const char* campo;
        };
        double y = 14;
        for (const Valor& v : {Valor{"VALOR .....................", "VALOR"},
                               Valor{"ACRÉSCIMOS..........", "ACRESCIMOS"},
                               Valor{"DESCONTOS...........", "DESCONTOS"},
                               Valor{"LÍQUIDO...................", "VALOR_LIQUIDO"}}) {
            TextoRecibo(b, std::string("lbl") + v.campo, v.rotulo, 110, y, 45, true);
            TextoRecibo(b, std::string("lblRS") + v.campo, "R$", 156, y, 6);
            DBText& t = PlaceField(b, std::string("db") + v.campo, "", v.campo, 162, y, 35,
                                   kFonteRecibo * 0.5, kFonteRecibo, kFormatoRecibo);
            t.Alignment = Alignment::Right;
            y += 6;
        }
        CampoDe(b, "dbRecebemosDe", "", "RECEBEMOS_DE", 0, 42, kLarguraRecibo);
        TextoRecibo(b, "lblImportanciaA", "A Importância de :", 0, 50, 32, true);
        Label& extenso = TextoRecibo(b, "lblExtensoA", "", 32, 50, 165);
        extenso.WordWrap = true;
        extenso.Height = 9;
        TextoRecibo(b, "lblReferenteA", "Referente a:", 0, 62, 24, true);
        CampoDe(b, "dbNumeroTituloA", "", "NUMERO_TITULO", 24, 62, 100);
        CampoDe(b, "dbDataVencimentoDesc", "", "DATA_VENCIMENTO_DESC", 0, 72, kLarguraRecibo)
            .Alignment = Alignment::Right;
        struct Conta {
            const char* rotulo;
            const char* campo;
            double x;
        };
        for (const Conta& c :
             {Conta{"BANCO", "CODIGO_BANCO", 0}, Conta{"AGENCIA", "CODIGO_AGENCIA", 40},
              Conta{"C/ CORRENTE", "CONTA_CORRENTE_FORNECEDOR", 90}}) {
            TextoRecibo(b, std::string("lbl") + c.campo, c.rotulo, c.x, 82, 22, true);
            CampoDe(b, std::string("db") + c.campo, "", c.campo, c.x + 22, 82, 30);
        }
        TracoRecibo(b, "linAssinaturaA", 100, 98, 97);
        CampoDe(b, "dbRazaoSocialA", "", "RAZAO_SOCIAL", 100, 99, 97);
        CampoDe(b, "dbEnderecoA", "", "ENDERECO", 100, 103.5, 97);
        CampoDe(b, "dbCidadeA", "", "CIDADE", 100, 108, 70);
        CampoDe(b, "dbUfA", "", "UF", 172, 108, 25);
        TextoRecibo(b, "lblCgcA", "CNPJ/CPF:", 100, 112.5, 20, true);
        CampoDe(b, "dbCgcA", "", "CGC", 120, 112.5, 40);
        TextoRecibo(b, "lblFoneA", "FONE:", 100, 117, 20, true);
        CampoDe(b, "dbFoneA", "", "FONE", 120, 117, 40);
        b.BeforePrint = [this, &extenso](Band&) {
            extenso.Caption =
                ExtensoRecibo(rtl::CurrencyOf(Q_Recibo_layoutA.FieldByName("VALOR").Value()));
        };
        return rp;
    }

    rp->AddPipeline(std::make_unique<DBPipeline>("Q_Recibo", Q_Recibo));
    rp->AddPipeline(std::make_unique<DBPipeline>("Q_Empresa_Report", Q_Empresa_Report));
    rp->AddPipeline(std::make_unique<DBPipeline>("Q_Firma", Q_Firma));
    rp->DataPipeline = "Q_Recibo";
    const bool umaVia = layout == "LAYOUT_D";
    const char* banda = layout == "LAYOUT_B"   ? "ppDetailBand3"
                        : layout == "LAYOUT_C" ? "ppDetailBand1"
                        : layout == "LAYOUT_D" ? "ppGroupHeaderBand2"
                        : layout == "LAYOUT_E" ? "ppDetailBand5"
                                               : "ppDetailBand6";
    Band& b = rp->AddBand(BandKind::Detail, banda, 284);
    b.NewPage = true;
    auto vias = std::make_shared<std::vector<ViaRecibo>>();
    auto logos = std::make_shared<std::vector<Image*>>();
    for (int via = 1; via <= (umaVia ? 1 : 2); ++via) {
        Image* logo = nullptr;
        vias->push_back(MontaVia(b, logo, layout, via, via == 1 ? 0 : 144));
        logos->push_back(logo);
        if (via == 1 && !umaVia)
            TracoRecibo(b, "linCorte", 0, 141, kLarguraRecibo);
    }
    rp->BeforePrint = [logos](Report&) {
        for (Image* logo : *logos)
            CarregarLogoRelatorio(*logo);
    };
    b.BeforePrint = [this, vias, layout](Band&) {
        const rtl::Variant credor = Q_Recibo.FieldByName("CODIGO_FORNECEDOR").Value();
        std::string referente = kReferente;
        std::vector<std::string> formas, observacoes;
        rtl::Currency valor;
        if (layout == "LAYOUT_C" || layout == "LAYOUT_D") {
            v_valor_titulo = {};
            referente.clear();
            Q_HistoricoPagamento.Close();
            Q_HistoricoPagamento.ParamByName("Data").SetValue(Q_Recibo.ParamByName("data").value);
            Q_HistoricoPagamento.ParamByName("CODIGO_FORNECEDOR").SetValue(credor);
            Q_HistoricoPagamento.ParamByName("BAIXA_LIQUIDADA")
                .SetValue(Q_Recibo.FieldByName("BAIXA_LIQUIDADA").Value());
            Q_HistoricoPagamento.Open();
            db::Query& h = Q_HistoricoPagamento;
            if (!h.IsEmpty()) {
                const double baixas = h.FieldByName("QTD_BAIXAS").AsFloat();
                const db::Field& baixa = h.FieldByName("DATA_BAIXA");
                const bool final =
                    !baixa.IsNull() && std::floor(baixa.AsDateTime()) ==
                                           std::floor(h.FieldByName("DATA_PAGAMENTO").AsDateTime());
                if (baixas == 1)
                    referente = final ? "referente ao pagamento total do(s):"
                                      : "referente ao pagamento parcial do(s):";
                else if (baixas > 1)
                    referente = final ? "referente ao pagamento final do(s):"
                                      : "referente ao pagamento parcial do(s):";
                v_valor_titulo = rtl::CurrencyOf(h.FieldByName("TOTAL_VALOR_LIQUIDO").Value());
                int notas = 0;
                std::string tituloAnterior;
                for (h.First(); !h.Eof(); h.Next()) {
                    if (layout == "LAYOUT_D" || formas.size() < 4)
                        formas.push_back(CampoRecibo(h, "DESCRICAO"));
                    const std::string obs = CampoRecibo(h, "OBSERVACAO");
                    if (layout == "LAYOUT_C" && !obs.empty() && notas < 4) {
                        const std::string titulo = CampoRecibo(h, "SEQUENCIAL_TITULO_PAGAR");
                        observacoes.push_back(titulo != tituloAnterior
                                                  ? CampoRecibo(h, "NUMERO_TITULO")
                                                  : std::string());
                        observacoes.push_back(obs);
                        tituloAnterior = titulo;
                        ++notas;
                    }
                }
                h.First();
            }
            valor = v_valor_titulo;
        } else {
            valor = ValorPago();
            if (layout == "LAYOUT_F") {
                Q_FormaPagamento.Close();
                Q_FormaPagamento.Open();
                for (Q_FormaPagamento.First(); !Q_FormaPagamento.Eof(); Q_FormaPagamento.Next())
                    formas.push_back(CampoRecibo(Q_FormaPagamento, "TIPO") + "  " +
                                     CampoRecibo(Q_FormaPagamento, "DOCUMENTO") + "  " +
                                     CampoRecibo(Q_FormaPagamento, "DATA") + "  " +
                                     CampoRecibo(Q_FormaPagamento, "VALOR"));
            }
        }
        const bool quitacao =
            layout != "LAYOUT_F" || CampoRecibo(Q_Recibo, "BAIXA_LIQUIDADA") != "0";
        const std::string local =
            CampoRecibo(Q_Firma, layout == "LAYOUT_F" ? "CIDADE_UF" : "CIDADE") + ", " +
            CampoRecibo(Q_Recibo, "ATUAL_EMISSAO");
        for (ViaRecibo& v : *vias) {
            v.valorCaixa->Caption = ValorRecibo(valor);
            v.valorDeclaracao->Caption = ValorRecibo(valor);
            v.extenso->Caption = ExtensoRecibo(valor);
            v.referente->Caption = referente.empty() ? kReferente : referente;
            if (v.formas != nullptr)
                v.formas->Lines = formas;
            if (v.observacoes != nullptr)
                v.observacoes->Lines = observacoes;
            v.fecho->Caption = quitacao ? kFechoQuitacao : kFechoSimples;
            v.local->Caption = local;
        }
    };
    return rp;
}
