// The item form: quantities, unit value, discount, product value, IPI and
// freight, the item total and the average unit cost along the invoice's
// complements and origins.

#include <set>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::Numero;
using inbound_items::ValorEdit;

namespace {

double Campo(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

void Escreve(db::Dataset& d, const char* campo, double valor) {
    if (db::Field* f = d.FindField(campo))
        f->SetAsFloat(valor);
}

ItemCusto Custo(double (*leitor)(const void*, const char*), const void* origem) {
    ItemCusto c;
    const auto n = [&](const char* campo) { return leitor(origem, campo); };
    c.valorMercadoria = n("VALOR_MERCADORIA");
    c.totalProdutosNota = n("TOTAL_PRODUTOS_NOTA");
    c.descontosNota = n("DESCONTOS_NOTA");
    c.despesasNota = n("DESPESAS_ACESSORIAS_NOTA");
    c.valorFrete = n("VALOR_FRETE");
    c.valorIpi = n("VALOR_IPI");
    c.ipi = n("IPI");
    c.icms = n("ICMS");
    c.reducaoIcms = n("REDUCAO_ICMS");
    c.valorPis = n("VALOR_PIS_NFE");
    c.valorCofins = n("VALOR_COFINS_NFE");
    c.valorIcmsSt = n("VALOR_ICMS_ST");
    c.valorIcmsStRetido = n("VALOR_ICMS_ST_RETIDO");
    c.valorDiferencialAliquota = n("VALOR_DIFERENCIAL_ALIQUOTA");
    c.quantidadeUnd = n("QUANTIDADE_UND");
    c.creditaIpi = static_cast<int>(n("CREDITA_IPI"));
    c.creditaIcms = static_cast<int>(n("CREDITA_ICMS"));
    c.creditaPis = static_cast<int>(n("CREDITA_PIS"));
    c.creditaCofins = static_cast<int>(n("CREDITA_COFINS"));
    c.creditaIcmsSt = static_cast<int>(n("CREDITA_ICMS_ST"));
    return c;
}

// The walk's position: an invoice of a company and its partner.
struct Passo {
    double nota = 0, empresa = 0, parceiro = 0, devolucao = 0;
};

std::optional<framework::Row> Vizinha(bool complemento, const Passo& p) {
    db::Params params;
    params.CreateParam("empresa").SetAsFloat(p.empresa);
    params.CreateParam("sequencial_nota_entrada").SetAsFloat(p.nota);
    params.CreateParam("devolucao").SetAsFloat(p.devolucao);
    params.CreateParam("cli_for").SetAsFloat(p.parceiro);
    // Q_NF_Complementar: the invoice that complements this one;
    // Q_NF_Origem: the one this invoice complements.
    const char* sql =
        complemento
            ? "SELECT /*PRG #1757*/ NE2.SEQUENCIAL_NOTA_ENTRADA, NE2.CODIGO_EMPRESA,"
              "       DECODE(NVL(C.DEVOLUCAO, 0), 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE)"
              "         COD_CLI_FOR, NVL(C.DEVOLUCAO, 0) DEVOLUCAO"
              "  FROM VELTA_MAT.NOTA_ENTRADA NE"
              "  JOIN VELTA_MAT.NOTA_ENTRADA NE2 ON NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA"
              "   AND NE2.SERIE_COMPLEMENTO = NE.SERIE"
              "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
              "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE2.SEQUENCIAL_CATEGORIA_ENTRADA"
              " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
              "   AND NE.CODIGO_EMPRESA = :empresa"
              "   AND DECODE(:devolucao, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :cli_for"
            : "SELECT /*PRG #1757*/ NE.SEQUENCIAL_NOTA_ENTRADA, NE.CODIGO_EMPRESA,"
              "       DECODE(NVL(C.DEVOLUCAO, 0), 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE)"
              "         COD_CLI_FOR, NVL(C.DEVOLUCAO, 0) DEVOLUCAO"
              "  FROM VELTA_MAT.NOTA_ENTRADA NE2"
              "  JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.NOTA_ENTRADA = NE2.NOTA_COMPLEMENTO"
              "   AND NE.SERIE = NE2.SERIE_COMPLEMENTO"
              "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
              "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
              " WHERE NE2.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
              "   AND NE2.CODIGO_EMPRESA = :empresa"
              "   AND DECODE(:devolucao, 0, NE.CODIGO_FORNECEDOR, NE.CODIGO_CLIENTE) = :cli_for";
    return FirstRow(sql, params);
}

Passo Segue(const framework::Row& linha) {
    return {Numero(linha.Field("SEQUENCIAL_NOTA_ENTRADA")), Numero(linha.Field("CODIGO_EMPRESA")),
            Numero(linha.Field("COD_CLI_FOR")), Numero(linha.Field("DEVOLUCAO"))};
}

}  // namespace

double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(int casasDecimais, double VR) {
    return ::Redonda(casasDecimais, VR);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(unsigned char Casas, double Vr) {
    return ::RedondaValores(Casas, Vr);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(Component*) {
    db::Dataset& item = Item();
    const double bruto = Redonda(2, Valor("QUANTIDADE_CONVERSAO") * Valor("VALOR_UNITARIO_ITEM"));
    if (Valor("VALOR_DESCONTO_ITEM") > bruto) {
        MessageDlg("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.",
                   MsgDlgType::mtWarning, mbOK);
        Escreve(item, "VALOR_DESCONTO_ITEM", 0);
        if (DBEdit17.CanFocus())
            DBEdit17.SetFocus();
    }
    const double percentual = Valor("PERCENTUAL_DESCONTO_ITEM");
    const double desconto =
        percentual != 0 ? bruto * percentual / 100 : Valor("VALOR_DESCONTO_ITEM");
    if (bruto != 0)
        Escreve(item, "VALOR_MERCADORIA", bruto - desconto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(Component*) {
    Escreve(Item(), "VALOR_TOTAL",
            Valor("VALOR_MERCADORIA") + Valor("VALOR_IPI") + Valor("VALOR_ICMS_ST"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(Component*) {
    const double mercadoria = Valor("VALOR_MERCADORIA");
    const double percentual = Valor("PERCENTUAL_DESCONTO_ITEM");
    const double quantidade = Valor("QUANTIDADE_CONVERSAO");
    if (!(mercadoria > 0) || Valor("VALOR_UNITARIO_ITEM") > 0)
        return;
    // Without a quantity or with the whole value discounted there is no unit value.
    if (quantidade == 0 || percentual >= 100)
        return;
    const double bruto = percentual > 0 ? mercadoria / ((100 - percentual) / 100)
                                        : mercadoria + Valor("VALOR_DESCONTO_ITEM");
    Escreve(Item(), "VALOR_UNITARIO_ITEM", bruto / quantidade);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(Component*) {
    if (MainTable == nullptr || !MainTable->Active() || !ItemEditando())
        return;
    db::Dataset& item = Item();
    db::Dataset* nota = Nota();
    if (nota == nullptr)
        return;
    const double atual = NotaValor("SEQUENCIAL_NOTA_ENTRADA");
    Passo passo{atual, NotaValor("CODIGO_EMPRESA"), 0, 0};
    if (passo.nota != 0)
        passo.devolucao = Numero(RetornaValorCampo(
            "VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(DEVOLUCAO, 0)", "SEQUENCIAL_CATEGORIA_ENTRADA",
            "", NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA")));
    passo.parceiro =
        passo.devolucao != 0 ? NotaValor("CODIGO_CLIENTE") : NotaValor("CODIGO_FORNECEDOR");
    // Forward to the last complement; an invoice met twice ends the walk.
    std::set<double> vistas{passo.nota};
    while (auto linha = Vizinha(true, passo)) {
        const Passo seguinte = Segue(*linha);
        if (!vistas.insert(seguinte.nota).second)
            break;
        passo = seguinte;
    }
    // Back through the origins, summing the material's net values.
    rtl::Currency total;
    double quantidade = 0;
    vistas.clear();
    while (vistas.insert(passo.nota).second) {
        if (passo.nota != atual) {
            db::Params p;
            p.CreateParam("sequencial_nota_entrada").SetAsFloat(passo.nota);
            p.CreateParam("codigo_material").SetAsFloat(Valor("CODIGO_MATERIAL"));
            db::Statement s = framework::DataBase().Prepare(
                "SELECT /*PRG #1757*/ I.*, N.CODIGO_INDICE, N.DATA_EMISSAO,"
                "       N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,"
                "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA"
                "  FROM VELTA_MAT.ITEM_ENTRADA I"
                "  JOIN VELTA_MAT.NOTA_ENTRADA N"
                "    ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
                "   AND I.CODIGO_MATERIAL = :codigo_material");
            s.Bind(p);
            if (s.Step()) {
                const auto leitor = [](const void* o, const char* campo) {
                    const auto& st = *static_cast<const db::Statement*>(o);
                    for (int i = 0; i < st.ColumnCount(); ++i)
                        if (st.ColumnName(i) == campo)
                            return st.IsNull(i) ? 0.0 : st.AsDouble(i);
                    return 0.0;
                };
                const ItemCusto c = Custo(leitor, &s);
                total += rtl::Currency::FromDouble(ValorLiquidoItem(c));
                quantidade = c.quantidadeUnd;
            }
            s.Reset();
        } else {
            Escreve(item, "CODIGO_EMPRESA", NotaValor("CODIGO_EMPRESA"));
            Escreve(item, "TOTAL_PRODUTOS_NOTA", NotaValor("TOTAL_PRODUTOS"));
            Escreve(item, "DESCONTOS_NOTA", NotaValor("DESCONTOS"));
            Escreve(item, "DESPESAS_ACESSORIAS_NOTA", NotaValor("DESPESAS_ACESSORIAS"));
            Escreve(item, "FRETE_NOTA", NotaValor("FRETE"));
            CalculaDiferencialAliquota();
            const auto leitor = [](const void* o, const char* campo) {
                return Campo(*static_cast<db::Dataset*>(const_cast<void*>(o)), campo);
            };
            const ItemCusto c = Custo(leitor, &item);
            total += rtl::Currency::FromDouble(ValorLiquidoItem(c));
            quantidade = c.quantidadeUnd;
        }
        const auto origem = Vizinha(false, passo);
        if (!origem)
            break;
        passo = Segue(*origem);
    }
    if (quantidade == 0)
        quantidade = 1;
    Escreve(item, "VALOR_UNITARIO", total.ToDouble() / quantidade);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada,
                                                                double desconto_item,
                                                                const std::string& gravar_valor) {
    if (cabecalho_ == nullptr || cabecalho_->MainTable == nullptr)
        return false;
    db::Dataset& nota = *cabecalho_->MainTable;
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    p.CreateParam("ITEM").SetAsFloat(sequencial_item_entrada);
    const auto linha = FirstRow(
        "SELECT /*PRG #1754*/ NVL(SUM(COALESCE(I.VALOR_DESCONTO_ITEM, 0)), 0) DESCONTO"
        "  FROM VELTA_MAT.ITEM_ENTRADA I"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        "   AND (:ITEM = 0 OR I.SEQUENCIAL_ITEM_ENTRADA <> :ITEM)",
        p);
    const rtl::Currency soma =
        rtl::Currency::FromDouble(linha ? Numero(linha->Field("DESCONTO")) : 0) +
        rtl::Currency::FromDouble(desconto_item);
    const bool livre = soma == rtl::Currency();
    cabecalho_->DBEdit8.SetEnabled(livre);
    cabecalho_->DBEdit8.SetColor(livre ? clWindow : clMenu);
    if (gravar_valor == "S") {
        if (nota.State() == db::DatasetState::Browse)
            nota.Edit();
        nota.FieldByName("DESCONTOS").SetAsFloat(soma.ToDouble());
    }
    return livre;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDescontoItem(bool habilita) {
    for (DBEdit* e : {&DBEdit12, &DBEdit17}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? clWindow : clBtnFace);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreUnidades() {
    Q_Unidade.Close();
    Q_Unidade.ParamByName("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    Q_Unidade.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLookupComboBox1KeyUp(Component*, Word&, ShiftState) {
    ValorExit(&DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraQuantidadeEstoque(bool calculada) {
    vCalculaQtdeEstoque = calculada;
    DBTxtQdtEstoque.SetReadOnly(calculada);
    DBTxtQdtEstoque.SetTabStop(!calculada);
    DBTxtQdtEstoque.SetColor(calculada ? clBtnFace : clWindow);
    ui::Font f = DBTxtQdtEstoque.Font();
    f.FontColor = calculada ? clNavy : clWindowText;
    f.Style = calculada ? FontStyles{fsBold} : FontStyles{0};
    DBTxtQdtEstoque.SetFont(f);
    if (calculada)
        return;
    Label19.SetVisible(false);
    DBEdit19.SetVisible(false);
    if (db::Field* caixas = Item().FindField("QUANTIDADE_CAIXA");
        caixas != nullptr && ItemEditando())
        caixas->Clear();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {
    if (CategoriaValor("SOLICITAR_BOLETIM_OCORRENCIA") != 1)
        return;
    const bool boletim = PossuiBoletimOcorrencia();
    if (boletim)
        MessageDlg(
            "Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
            "vinculado na Nota de Entrada ",
            MsgDlgType::mtWarning, mbOK);
    for (DBEdit* e : {&DBEdit13, &DBEdit3, &DBEdit14})
        e->SetEnabled(!boletim);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorEnter(Component* Sender) {
    if (Sender == &DBEdit13 || Sender == &DBEdit3 || Sender == &DBEdit14)
        verificaBoletimNotaEntrada();
    Lembra(Sender, {{&DBEdit3, &valor_unitario_Old},
                    {&DBEdit12, &desconto_Old},
                    {&DBEdit17, &valorDescontoOld},
                    {&DBEdit14, &valor_total_Old},
                    {&DBEdit15, &valor_ipi_Old},
                    {&DBEdit46, &valor_frete_Old},
                    {&DBEdit13, &quantidade_Old}});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorExit(Component* Sender) {
    auto* e = dynamic_cast<DBEdit*>(Sender);
    if (e == nullptr || !e->Enabled() || e->ReadOnly() || !ItemEditando())
        return;
    const double v = ValorEdit(*e);
    bool mudou = false;
    bool soIcmsIpi = false;
    if (e == &DBEdit3) {
        valor_unitario_new = v;
        Valor_Total_Item(Sender);
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        mudou = valor_unitario_new != valor_unitario_Old;
    } else if (e == &DBEdit12) {
        Valor_Total_Item(Sender);
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        desconto_New = Valor("PERCENTUAL_DESCONTO_ITEM");
        mudou = desconto_New != desconto_Old;
    } else if (e == &DBEdit17) {
        valorDescontoNew = v;
        mudou = valorDescontoNew != valorDescontoOld;
        if (mudou) {
            configurarCampoDesconto(Valor("SEQUENCIAL_ITEM_ENTRADA"), valorDescontoNew, "S");
            Valor_Total_Item(Sender);
            Valor_Total(Sender);
            Valor_Unitario(Sender);
        }
    } else if (e == &DBEdit14) {
        Valor_Total(Sender);
        if (cabecalho_ != nullptr && CategoriaValor("ESTOQUE") == 1) {
            Valor_Unitario(Sender);
            Valor_Unitario_Item(Sender);
        }
        valor_total_New = Valor("VALOR_MERCADORIA");
        mudou = valor_total_New != valor_total_Old;
    } else if (e == &DBEdit15) {
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        valor_ipi_New = v;
        mudou = valor_ipi_New != valor_ipi_Old;
        soIcmsIpi = true;
    } else if (e == &DBEdit46) {
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        valor_frete_New = v;
        mudou = valor_frete_New != valor_frete_Old;
    } else if (e == &DBEdit13) {
        if (vCalculaQtdeEstoque) {
            db::Params p;
            p.CreateParam("MATERIAL")
                .SetAsInteger(static_cast<std::int64_t>(Valor("CODIGO_MATERIAL")));
            p.CreateParam("UNIDADE").SetAsString(Texto("CODIGO_UNIDADE_MEDIDA"));
            const auto fator = FirstRow(
                "SELECT /*PRG #1757*/ VELTA_MAT.F_FATOR_CONVERSAO_COMPRA(:MATERIAL, :UNIDADE)"
                " FATOR FROM DUAL",
                p);
            Escreve(Item(), "QUANTIDADE_UND",
                    (fator ? Numero(fator->Field("FATOR")) : 1) * Valor("QUANTIDADE_CONVERSAO"));
        }
        Valor_Total_Item(Sender);
        Valor_Unitario(Sender);
        Valor_Total(Sender);
        quantidade_new = v;
        mudou = quantidade_new != quantidade_Old;
        quantidade_Old = quantidade_new;
    }
    if (mudou) {
        if (e == &DBEdit3)
            ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI,
                             &chkLiberadoCOFINS, &chkLiberadoPIS, &chkLiberadoISS,
                             &chkLiberadaValorDesoneracao});
        else if (soIcmsIpi)
            ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI});
        else
            ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI,
                             &chkLiberadoCOFINS, &chkLiberadoPIS, &chkLiberadoISS});
    }
    if (soIcmsIpi) {
        Verifica(!chkLiberadaBaseICMS.Checked(), !chkLiberadoICMS.Checked(), mudou,
                 !chkLiberadoIPI.Checked(), false, false, false, false, false, false);
        return;
    }
    Verifica(!chkLiberadaBaseICMS.Checked(), !chkLiberadoICMS.Checked(), mudou,
             !chkLiberadoIPI.Checked(), mudou, mudou, !chkLiberadoPIS.Checked(),
             !chkLiberadoCOFINS.Checked(), !chkLiberadoISS.Checked(), false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(Component*) {
    if (!Visible() || !ItemEditando())
        return;
    ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoCOFINS,
                     &chkLiberadoPIS, &chkLiberadoISS});
    Verifica(true, true, true, true, true, true, true, true, true, false);
}
