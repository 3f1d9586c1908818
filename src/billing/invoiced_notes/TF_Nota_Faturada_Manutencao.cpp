// The invoiced-notes screen from row to row: the actions offered for the
// current note, the colours of the rows, selecting every note, and adding,
// modifying and deleting notes through the manual invoice editor, with the
// defaults of a new note, the checks of a save, the audit rows and what a
// deleted note takes with it.

#include <optional>

#include "billing/console/U_Faturamento.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "billing/invoiced_notes/U_Receituarios.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/AuditLog.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

std::string Usuario() {
    return " - Usuário: " + UsuarioBanco() + " - Data: " +
           rtl::DateToStr(static_cast<double>(static_cast<long long>(DataHoraServidor())));
}

// The columns the list's update object writes.
const char* const kColunas[] = {"SEQUENCIAL_PEDIDO",
                                "CODIGO_EMPRESA",
                                "ESPECIE",
                                "SERIE",
                                "DATA_SAIDA",
                                "DATA_EMISSAO",
                                "TOTAL_PRODUTOS",
                                "VALOR_TOTAL",
                                "QUANTIDADE_VOLUMES",
                                "ESPECIE_VOLUMES",
                                "MARCA",
                                "SITUACAO",
                                "SEQUENCIAL_ROMANEIO",
                                "PESO_LIQUIDO",
                                "PESO_BRUTO",
                                "CODIGO_CLIENTE",
                                "SEQUENCIAL_TRANSPORTADORA",
                                "TIPO_FRETE",
                                "FRETE",
                                "OBSERVACOES",
                                "SEQUENCIAL_CATEGORIA_PEDIDO",
                                "OBSERVACOES_CORPO",
                                "SELO_FISCAL",
                                "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                "ALIQUOTA_FRETE",
                                "SELO_FISCAL_NUMERO",
                                "SELO_FISCAL_DIGITO",
                                "SELO_FISCAL_SERIE"};

std::string Valor(const std::string& coluna) {
    if (coluna == "DATA_SAIDA" || coluna == "DATA_EMISSAO")
        return "TRUNC(:" + coluna + ")";
    return ":" + coluna;
}

}  // namespace

bool TF_Nota_Faturada::FrigOuSoap() const {
    if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty())
        return false;
    const std::string ramo =
        RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat());
    return ramo == "FRIG" || ramo == "SOAP";
}

bool TF_Nota_Faturada::CargaMarchant() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return false;
    db::Query& r = F_Faturamento->Q_Romaneio;
    db::Field* marchant = r.FindField("MARCHANT");
    db::Field* distribuir = r.FindField("DISTRIBUIR");
    return (marchant != nullptr && marchant->AsFloat() > 0) ||
           (distribuir != nullptr && distribuir->AsString() == "C");
}

void TF_Nota_Faturada::Auditoria(const std::string& texto, const std::string& acao) {
    Log_Velta = texto + Usuario();
    GravaLogAuditoria(Log_Velta, acao, "F_Nota_Faturada");
}

void TF_Nota_Faturada::ConfiguraManutencao() {
    Panel3.SetParent(this);
    Panel3.SetAlign(Align::alTop);
    Panel3.SetHeight(62);
    struct Botao {
        Button* botao;
        const char* texto;
        int largura;
    };
    int esquerda = 8, topo = 4;
    for (const Botao& b :
         {Botao{&b_Adiciona, "&Adiciona", 70}, Botao{&b_modifica, "&Modifica", 70},
          Botao{&b_excluir, "&Exclui", 62}, Botao{&b_Cancelar, "&Cancela", 66},
          Botao{&B_Desfazer, "&Desfazer", 70}, Botao{&SpeedButton1, "Liberar Notas", 90},
          Botao{&SpeedButton2, "Alterar Obs", 80}, Botao{&b_volumes, "&Alterar Volumes", 102},
          Botao{&b_receituario, "&Receituário", 82}, Botao{&b_ordem_entrega, "&Ordem Entrega", 96},
          Botao{&b_Exportacao_Frete, "CTRC", 75}, Botao{&b_Selecionar, "Selecionar &Todos", 112}}) {
        b.botao->SetParent(&Panel3);
        b.botao->SetCaption(b.texto);
        if (esquerda + b.largura > 960) {
            esquerda = 8;
            topo += 29;
        }
        b.botao->SetBounds(esquerda, topo, b.largura, 25);
        esquerda += b.largura + 4;
    }
    b_Adiciona.OnClick = Bind(this, &TF_Nota_Faturada::b_AdicionaClick);
    b_modifica.OnClick = Bind(this, &TF_Nota_Faturada::b_modificaClick);
    b_excluir.OnClick = Bind(this, &TF_Nota_Faturada::b_excluirClick);
    b_Cancelar.OnClick = Bind(this, &TF_Nota_Faturada::b_CancelarClick);
    B_Desfazer.OnClick = Bind(this, &TF_Nota_Faturada::B_DesfazerClick);
    SpeedButton1.OnClick = Bind(this, &TF_Nota_Faturada::SpeedButton1Click);
    SpeedButton2.OnClick = Bind(this, &TF_Nota_Faturada::SpeedButton2Click);
    b_volumes.OnClick = Bind(this, &TF_Nota_Faturada::b_volumesClick);
    b_ordem_entrega.OnClick = Bind(this, &TF_Nota_Faturada::b_ordem_entregaClick);
    b_receituario.OnClick = Bind(this, &TF_Nota_Faturada::b_receituarioClick);
    b_Selecionar.OnClick = Bind(this, &TF_Nota_Faturada::b_SelecionarClick);
    // Until the screen is shown nothing of the maintenance is offered.
    for (Button* b : {&b_Adiciona, &b_modifica, &b_excluir, &B_Desfazer, &SpeedButton1, &b_volumes,
                      &b_receituario, &b_ordem_entrega, &b_Exportacao_Frete})
        b->SetVisible(false);

    struct Item {
        MenuItem* item;
        const char* texto;
        Button* botao;
    };
    for (const Item& i :
         {Item{&Adiciona1, "&Adiciona", &b_Adiciona}, Item{&Modifica1, "&Modifica", &b_modifica},
          Item{&Exclui2, "&Exclui", &b_excluir}, Item{&Cancela1, "&Cancela", &b_Cancelar},
          Item{&SelecionarTodos1, "Selecionar &Todos", &b_Selecionar}}) {
        i.item->SetCaption(i.texto);
        Button* botao = i.botao;
        i.item->OnClick = [botao](Component*) {
            if (botao->Visible() && botao->Enabled())
                botao->Click();
        };
        PopupMenu1.Add(i.item);
    }
    DBGrid1.OnDblClick = [this](Component*) {
        if (b_modifica.Visible() && b_modifica.Enabled())
            b_modifica.Click();
    };
    DBGrid1.OnDrawColumnCell = [this](Component*, DBGridColumn&, CellStyle& Style) {
        if (DBGrid1.CurrentRowSelected()) {
            Style.TextColor = clWhite;
            return;
        }
        const std::string s = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
        if (s == "Cancelada")
            Style.TextColor = RGB(128, 128, 128);
        else if (s == "Denegada")
            Style.TextColor = RGB(29, 158, 165);
        else if (s == "Impressa")
            Style.TextColor = clBlack;
        else if (s == "Gerada")
            Style.TextColor = RGB(0, 128, 0);
    };
    lblGerada.SetFont([] {
        velta::ui::Font f;
        f.FontColor = RGB(0, 128, 0);
        return f;
    }());
    lblCancelada.SetFont([] {
        velta::ui::Font f;
        f.FontColor = RGB(128, 128, 128);
        return f;
    }());
    lblDenegada.SetFont([] {
        velta::ui::Font f;
        f.FontColor = RGB(29, 158, 165);
        return f;
    }());

    std::string modifica = "UPDATE /*PRG#4492*/ VELTA_MAT.NOTA_SAIDA\n   SET ";
    std::string colunas = "SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA";
    std::string valores = ":SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA";
    bool primeiro = true;
    for (const char* c : kColunas) {
        const std::string coluna = c;
        modifica += (primeiro ? "" : ",\n       ") + coluna + " = " + Valor(coluna);
        colunas += ", " + coluna;
        valores += ", " + Valor(coluna);
        primeiro = false;
    }
    Upd_Nota_Fiscal.ModifySQL().SetText(
        modifica + "\n WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA");
    Upd_Nota_Fiscal.InsertSQL().SetText("INSERT /*PRG#4492*/ INTO VELTA_MAT.NOTA_SAIDA (" +
                                        colunas + ")\nVALUES (" + valores + ")");
    // A deleted note takes its items, weighings, tax lines and discounts.
    Upd_Nota_Fiscal.DeleteSQL().SetText(SqlLines(
        {"BEGIN",
         "  DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO IN",
         "    (SELECT I.SEQUENCIAL_ITEM_SAIDA_PRODUTO FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
         "      WHERE I.SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA);",
         "  DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA;",
         "  DELETE FROM VELTA_FIS.TRIBUTACAO_SAIDA",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA;",
         "  DELETE FROM VELTA_MAT.NOTA_SAIDA_DESCONTO",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA;",
         "  DELETE /*PRG#4492*/ FROM VELTA_MAT.NOTA_SAIDA",
         "   WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA;", "END;"}));
    Q_Nota_Fiscal.SetUpdateObject(&Upd_Nota_Fiscal);
    Q_Nota_Fiscal.SetCachedUpdates(true);
    Q_Nota_Fiscal.AfterScroll = [this](db::Dataset&) { AtualizaEstados(); };
    Q_Nota_Fiscal.AfterOpen = [this](db::Dataset& d) {
        for (const char* campo : {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO",
                                  "PESO_LIQUIDO", "TOTAL_PRODUTOS"})
            if (db::Field* f = d.FindField(campo))
                f->SetDisplayFormat(",0.00");
        AtualizaEstados();
    };
    Q_Nota_Fiscal.AfterInsert = [this](db::Dataset&) { Q_Nota_FiscalAfterInsert(); };
    Q_Nota_Fiscal.BeforePost = [this](db::Dataset&) { Q_Nota_FiscalBeforePost(); };
    Q_Nota_Fiscal.AfterPost = [this](db::Dataset&) { Q_Nota_FiscalAfterPost(); };
    Q_Nota_Fiscal.BeforeDelete = [this](db::Dataset&) { Q_Nota_FiscalBeforeDelete(); };
    Q_Nota_Fiscal.AfterDelete = [this](db::Dataset&) { Q_Nota_FiscalAfterDelete(); };

    Q_VerificaBExcluir.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA N",
         " WHERE N.SEQUENCIAL_PEDIDO = :sequencial_pedido", "   AND N.SITUACAO IN ('C', 'R')"}));
    Q_Distribuido.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE", "  FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "  JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :romaneio", "   AND L.DISTRIBUIDO = 1",
         "   AND L.ID_ITEM_SAIDA_PRODUTO IS NOT NULL"}));
    Q_VerificaFreteCTRC.SQL().SetText(
        SqlLines({"SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA N",
                  " WHERE N.SEQUENCIAL_ROMANEIO = :romaneio",
                  "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')",
                  "   AND NOT EXISTS (SELECT 1 FROM VELTA_PEC.FRETE_CTRC F",
                  "                    WHERE F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"}));
    Q_Romaneio.SQL().SetText(
        SqlLines({"SELECT /*PRG#4492*/ E.CODIGO_EMPRESA FROM VELTA_VEN.ROMANEIO R",
                  "  JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
                  "R.SEQUENCIAL_TRANSPORTADORA",
                  "  JOIN VELTA_FIS.EMPRESA E ON VELTA.SO_NUMERO(E.CGC) = VELTA.SO_NUMERO(T.CGC)",
                  " WHERE R.SEQUENCIAL_ROMANEIO = :romaneio", "   AND E.RAMO_ATIVIDADE = 'TRAN'"}));
    b_Exportacao_Frete.OnClick = Bind(this, &TF_Nota_Faturada::b_Exportacao_FreteClick);
    F_Faturamento_Nota_Saida = Create<TF_Faturamento_Nota_Saida>(this);
    F_Receituarios = Create<TF_Receituarios>(this);
    Q_Receituario.SQL().SetText(SqlReceituario(
        "E.ID_EMISSAO_RECEITUARIO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)"));
}

void TF_Nota_Faturada::MostraManutencao() {
    const double romaneio = RomaneioAtual();
    B_Desfazer.SetVisible(forma_faturamento == "P");
    const bool manual = rtl::VarToStr(ValorConfiguracao("faturamento_manual")) == "1";
    for (Button* b : {&b_Adiciona, &b_modifica, &b_excluir})
        b->SetVisible(manual);
    for (MenuItem* m : {&Adiciona1, &Modifica1, &Exclui2})
        m->SetVisible(manual);
    const bool vazio = Q_Nota_Fiscal.IsEmpty();
    const std::string ramo =
        vazio ? std::string()
              : RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat());
    b_volumes.SetVisible(ramo == "OUTR");
    // Freight bills: for a load carried by an own transport company, or when
    // the freight export is configured.
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("romaneio").SetAsFloat(romaneio);
    Q_Romaneio.Open();
    if (rtl::VarToStr(ValorConfiguracao("EXPORTACAO_FRETE")) == "1" || !Q_Romaneio.IsEmpty()) {
        b_Exportacao_Frete.SetVisible(true);
        b_Exportacao_Frete.SetWidth(75);
        AtualizaFreteCTRC();
    } else {
        b_Exportacao_Frete.SetVisible(false);
        b_Exportacao_Frete.SetWidth(1);
    }
    const bool frig = ramo == "FRIG" || ramo == "SOAP";
    SpeedButton1.SetVisible(frig && controla_formulario == 1 &&
                            !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
    if (frig) {
        if (F_Faturamento != nullptr && F_Faturamento->distribuido)
            b_Adiciona.SetEnabled(false);
        if (CargaMarchant()) {
            Q_Distribuido.Close();
            Q_Distribuido.ParamByName("romaneio").SetAsFloat(romaneio);
            Q_Distribuido.Open();
            const bool alterar =
                !vazio && Q_Nota_Fiscal.FieldByName("ALTERAR_NOTA_SAIDA").AsFloat() == 1;
            if (Q_Distribuido.FieldByName("QUANTIDADE").AsFloat() == 0) {
                b_Adiciona.SetEnabled(alterar);
                b_excluir.SetEnabled(alterar);
            } else if (F_Gera_Nota_Saida != nullptr) {
                b_excluir.SetEnabled(true);
            }
        }
    }
    b_Cancelar.SetEnabled(!vazio && Q_Nota_Fiscal.FieldByName("SITUACAO").AsString() == "I" &&
                          Permite_Cancelar);
    const bool agri = ramo == "AGRI";
    b_ordem_entrega.SetVisible(agri);
    b_receituario.SetVisible(agri && Q_Nota_Fiscal.FieldByName("SITUACAO").AsString() == "I" &&
                             Q_Nota_Fiscal.FieldByName("OPERACAO_PEDIDO").AsString() != "R");
    AtualizaEstados();
}

void TF_Nota_Faturada::AtualizaEstados() {
    if (!exibindo_ || !Q_Nota_Fiscal.Active())
        return;
    if (Q_Nota_Fiscal.IsEmpty()) {
        b_imprime_nota.SetEnabled(false);
        for (Button* b : {&SpeedButton2, &B_Desfazer, &b_modifica, &b_excluir, &b_Cancelar})
            b->SetEnabled(false);
        return;
    }
    const std::string situacao = Q_Nota_Fiscal.FieldByName("SITUACAO").AsString();
    const std::string descricao = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
    const bool alterar = Q_Nota_Fiscal.FieldByName("ALTERAR_NOTA_SAIDA").AsFloat() == 1;
    const bool frig = FrigOuSoap();
    SpeedButton2.SetEnabled(situacao == "G");
    const bool selo =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1;
    DBGrid1.SetReadOnly(!selo || situacao == "I");
    B_Desfazer.SetEnabled(situacao != "I" && Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat() ==
                                                 Q_Nota_Fiscal.FieldByName("MAIOR_NOTA").AsFloat());
    b_Adiciona.SetEnabled(alterar);
    if (frig) {
        SpeedButton1.SetEnabled(situacao == "I");
        if (F_Faturamento != nullptr && F_Faturamento->distribuido)
            b_Adiciona.SetEnabled(false);
    }
    if (descricao == "Cancelada" || descricao == "Denegada") {
        for (Button* b : {&b_Cancelar, &b_modifica, &b_excluir, &b_imprime_nota})
            b->SetEnabled(false);
        NotaFiscal1.SetEnabled(false);
    } else if (descricao == "Impressa") {
        b_modifica.SetEnabled(false);
        b_excluir.SetEnabled(false);
        b_Cancelar.SetEnabled(Permite_Cancelar);
        NotaFiscal1.SetEnabled(true);
        b_imprime_nota.SetEnabled(controla_formulario == 0);
    } else if (descricao == "Gerada") {
        b_imprime_nota.SetEnabled(true);
        NotaFiscal1.SetEnabled(true);
        b_Cancelar.SetEnabled(false);
        if (alterar) {
            b_modifica.SetEnabled(true);
            if (CargaMarchant() && Q_Distribuido.Active() &&
                Q_Distribuido.FieldByName("QUANTIDADE").AsFloat() <= 0)
                b_Adiciona.SetEnabled(true);
            Q_VerificaBExcluir.Close();
            Q_VerificaBExcluir.ParamByName("sequencial_pedido")
                .SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").Value());
            Q_VerificaBExcluir.Open();
            b_excluir.SetEnabled(Q_VerificaBExcluir.IsEmpty());
        } else {
            b_modifica.SetEnabled(false);
            b_excluir.SetEnabled(false);
        }
    }
    if (!frig)
        b_imprime_duplicata.SetEnabled(Q_Nota_Fiscal.FieldByName("DUPLICATA").AsString() == "Sim");
    if (RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat()) == "AGRI") {
        b_receituario.SetVisible(situacao.rfind('C', 0) != 0 && situacao.rfind('R', 0) != 0 &&
                                 Q_Nota_Fiscal.FieldByName("OPERACAO_PEDIDO").AsString() != "R");
    } else {
        b_receituario.SetVisible(false);
    }
    if (b_Exportacao_Frete.Visible()) {
        AtualizaFreteCTRC();
        b_Exportacao_Frete.SetEnabled(situacao.rfind('C', 0) != 0 && situacao.rfind('R', 0) != 0);
    }
}

void TF_Nota_Faturada::b_SelecionarClick(Component*) {
    // One pass over the list; the row states follow once, for the first row.
    struct Passagem {
        TF_Nota_Faturada& f;
        db::Dataset::Event aoRolar;
        ~Passagem() {
            f.Q_Nota_Fiscal.AfterScroll = aoRolar;
            f.Q_Nota_Fiscal.EnableControls();
        }
    } passagem{*this, Q_Nota_Fiscal.AfterScroll};
    Q_Nota_Fiscal.AfterScroll = nullptr;
    Q_Nota_Fiscal.DisableControls();
    DBGrid1.ClearSelection();
    for (Q_Nota_Fiscal.First(); !Q_Nota_Fiscal.Eof(); Q_Nota_Fiscal.Next())
        DBGrid1.SetCurrentRowSelected(true);
    Q_Nota_Fiscal.First();
    AtualizaEstados();
}

// ---- add, modify, delete

void TF_Nota_Faturada::b_AdicionaClick(Component*) {
    Auditoria("(Inclusão)", "insert");
    novo_registro = 1;
    F_Faturamento_Nota_Saida->NovoRegistro(Q_Nota_Fiscal);
    Ativa_Query(RomaneioAtual());
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick(Component*) {
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    Auditoria("(Alteração) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString() +
                  " - Valor Total: " + Q_Nota_Fiscal.FieldByName("VALOR_TOTAL").AsString(),
              "update");
    F_Faturamento_Nota_Saida->AlteraRegistro(Q_Nota_Fiscal);
    Ativa_Query(RomaneioAtual());
    if (FrigOuSoap() && F_Faturamento != nullptr && F_Faturamento->distribuido)
        b_Adiciona.SetEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_excluirClick(Component*) {
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    // Written before the question: the attempt is recorded even when declined.
    Auditoria("(Exclusão) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString(),
              "delete");
    numero_nota = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    const bool frig = FrigOuSoap();
    {
        // The title deletion and the batch release run inside the delete's
        // transaction: a failed delete loses nothing.
        db::Database::BlocksKeepTransaction manter(Q_Nota_Fiscal.GetDatabase());
        F_Faturamento_Nota_Saida->ExcluiRegistro(Q_Nota_Fiscal);
    }
    if (frig && F_Faturamento != nullptr && F_Faturamento->distribuido)
        b_Adiciona.SetEnabled(false);
    CalculaPeso();
    AtualizaEstados();
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert() {
    if (novo_registro != 1) {
        Q_Nota_Fiscal.Cancel();
        rtl::Abort();
    }
    db::Query& q = Q_Nota_Fiscal;
    const double romaneio = RomaneioAtual();
    const double empresa = F_Faturamento != nullptr && F_Faturamento->Q_Romaneio.Active() &&
                                   !F_Faturamento->Q_Romaneio.IsEmpty()
                               ? F_Faturamento->Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat()
                               : EmpresaConsole();
    q.FieldByName("SEQUENCIAL_NOTA_SAIDA")
        .SetAsFloat(ProximoValorSequencia("velta_mat.sq_nota_saida"));
    q.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    q.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    q.FieldByName("TIPO_FRETE").SetAsString("C");
    q.FieldByName("ESPECIE").SetAsString("NF");
    const rtl::Variant serie =
        Q_Parametros.IsEmpty() ? rtl::Variant::Null() : Q_Parametros.FieldByName("SERIE").Value();
    q.FieldByName("SERIE").SetValue(serie);
    q.FieldByName("FRETE").SetAsFloat(0);
    q.FieldByName("ALIQUOTA_FRETE").SetAsFloat(0);
    q.FieldByName("SITUACAO").SetAsString("G");
    q.FieldByName("DESCRICAO_SITUACAO").SetAsString("Gerada");
    q.FieldByName("BOLETO").SetAsString("Não");
    q.FieldByName("DUPLICATA").SetAsString("Não");
    const rtl::TDateTime hoje = static_cast<double>(static_cast<long long>(rtl::Now()));
    q.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje);
    q.FieldByName("DATA_SAIDA").SetAsDateTime(hoje);
    const std::string ramo = RamoAtividadeEmpresa(empresa);
    if (ramo == "FRIG" || ramo == "SOAP") {
        db::Params p;
        p.CreateParam("serie").SetValue(serie);
        const auto maior = framework::FirstRow(
            SqlLines({"SELECT /*PRG#4492*/ MAX(Nota_Saida) + 1 FROM velta_mat.nota_saida",
                      " WHERE serie = :serie"}),
            p);
        q.FieldByName("NOTA_SAIDA")
            .SetAsFloat(maior && !maior->values[0].IsNullOrEmpty() ? maior->values[0].AsFloat()
                                                                   : 1);
        q.FieldByName("SEQUENCIAL_TRANSPORTADORA")
            .SetValue(RetornaValorCampo("velta_ven.parametros", "sequencial_transportadora",
                                        "codigo_empresa", "", empresa));
        q.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(0);
        q.FieldByName("ESPECIE_VOLUMES").SetAsString("CARNE BOVINA");
    }
    DBGridColumn& selo = DBGrid1.Columns(10);
    const bool comSelo =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1;
    selo.Visible = comSelo;
}

void TF_Nota_Faturada::Q_Nota_FiscalBeforePost() {
    db::Query& q = Q_Nota_Fiscal;
    const rtl::Variant tipo =
        RetornaValorCampo("VELTA_VEN.Pedido P, VELTA_FIN.Especie_Cobranca E", "E.Tipo",
                          "P.Sequencial_Pedido", "E.id_especie_cobranca = P.id_especie_cobranca",
                          q.FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.FieldByName("BOLETO").SetAsString(rtl::VarToStr(tipo) == "CO" ? "Sim" : "Não");
    q.FieldByName("DUPLICATA").SetAsString(rtl::VarToStr(tipo) == "CA" ? "Sim" : "Não");

    const bool selo =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1;
    if (selo && q.State() == db::DatasetState::Edit && !q.FieldByName("SELO_FISCAL").IsNull()) {
        db::Params p;
        p.CreateParam("selo_fiscal").SetValue(q.FieldByName("SELO_FISCAL").Value());
        p.CreateParam("nota").SetValue(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        if (framework::FirstRow(
                SqlLines({" select /*PRG#4492*/ selo_fiscal from velta_mat.nota_saida ",
                          "   where selo_fiscal = :selo_fiscal ", "     and situacao = 'I' ",
                          "     and sequencial_nota_saida <> :nota "}),
                p)) {
            MessageBox(
                "Este número de Selo Fiscal já foi impresso em outra nota! Informe o número "
                "correto! ",
                ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
    }

    const rtl::Variant pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
    const double condicao = q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat();
    if (!pedido.IsNullOrEmpty() && condicao == 0 && F_Faturamento_Nota_Saida != nullptr &&
        rtl::Trim(F_Faturamento_Nota_Saida->Edit3.Text()) != "0") {
        db::Params p;
        p.CreateParam("pedido").SetValue(pedido);
        const bool marchant =
            framework::FirstRow(
                SqlLines(
                    {"SELECT /*PRG#4492*/ 1 FROM VELTA_VEN.PEDIDO P",
                     "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
                     "P.CODIGO_REPRESENTANTE",
                     "  JOIN VELTA_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO",
                     "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                     " WHERE P.SEQUENCIAL_PEDIDO = :pedido", "   AND T.COMPOSICAO = 'R'",
                     "   AND R.ID_ENTIDADE = C.ID_ENTIDADE"}),
                p)
                .has_value();
        if (marchant)
            q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .SetValue(RetornaValorCampo("VELTA_VEN.Condicao_Pagamento",
                                            "Sequencial_Condicao_Pagamento",
                                            "codigo_Condicao_Pagamento", "",
                                            rtl::Trim(F_Faturamento_Nota_Saida->Edit3.Text())));
    }

    if (!pedido.IsNullOrEmpty()) {
        db::Params p;
        p.CreateParam("PEDIDO").SetValue(pedido);
        p.CreateParam("ROMANEIO").SetAsFloat(RomaneioAtual());
        if (!framework::FirstRow(
                SqlLines(
                    {"SELECT /*PRG#4492*/ 1  ", "  FROM VELTA_VEN.PEDIDO P",
                     "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                     " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
                     "   AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO"}),
                p)) {
            MessageBox("O Pedido digitado não consta no Romaneio a ser Faturado !",
                       ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
    }

    // The number proposed for a new note is taken again under the table
    // lock of the save: another note may have taken it meanwhile.
    db::Database& banco = q.GetDatabase();
    if (q.State() == db::DatasetState::Insert && banco.InTransaction() &&
        (RamoAtividadeEmpresa(q.FieldByName("CODIGO_EMPRESA").AsFloat()) == "FRIG" ||
         RamoAtividadeEmpresa(q.FieldByName("CODIGO_EMPRESA").AsFloat()) == "SOAP")) {
        banco.ExecSQL("LOCK TABLE VELTA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
        db::Params p;
        p.CreateParam("serie").SetValue(q.FieldByName("SERIE").Value());
        p.CreateParam("nota").SetValue(q.FieldByName("NOTA_SAIDA").Value());
        if (framework::FirstRow(SqlLines({"SELECT /*PRG#4492*/ 1 FROM velta_mat.nota_saida",
                                          " WHERE serie = :serie AND nota_saida = :nota"}),
                                p)) {
            const auto maior = framework::FirstRow(
                SqlLines({"SELECT /*PRG#4492*/ NVL(MAX(Nota_Saida), 0) + 1 FROM "
                          "velta_mat.nota_saida",
                          " WHERE serie = :serie"}),
                p);
            q.FieldByName("NOTA_SAIDA").SetValue(maior->values[0]);
        }
    }
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterPost() {
    db::Query& q = Q_Nota_Fiscal;
    db::Database& banco = q.GetDatabase();
    {
        // Inside the save the audit row is part of it: its own commit would
        // end the save half-way.
        std::optional<db::Database::BlocksKeepTransaction> manter;
        if (banco.InTransaction())
            manter.emplace(banco);
        Auditoria("(Gravação) -  Nota Saída: " + q.FieldByName("NOTA_SAIDA").AsString() +
                      " - Valor Total: " + q.FieldByName("VALOR_TOTAL").AsString(),
                  "update");
    }
    if (q.FieldByName("NOTA_SAIDA").IsNull()) {
        q.Delete();
        return;
    }
    // A row typed in the grid is written at once; a save of the editor
    // writes it in its own transaction.
    if (banco.InTransaction())
        return;
    try {
        banco.StartTransaction();
        q.ApplyUpdates();
        banco.Commit();
    } catch (...) {
        if (banco.InTransaction())
            banco.Rollback();
        q.CancelUpdates();
        throw;
    }
    q.CommitUpdates();
}

void TF_Nota_Faturada::Q_Nota_FiscalBeforeDelete() {
    if (!FrigOuSoap())
        return;
    db::Params p;
    p.CreateParam("romaneio").SetAsFloat(RomaneioAtual());
    p.CreateParam("nota").SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    framework::Execute(SqlLines({"delete /*PRG#4492*/ velta_ven.item_romaneio ",
                                 " where sequencial_romaneio = :romaneio",
                                 "   and sequencial_nota_saida = :nota"}),
                       p);
    db::Params n;
    n.CreateParam("nota").SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    framework::Execute(
        SqlLines({"BEGIN", "  DELETE FROM VELTA_FIN.TITULO_RECEBER",
                  "   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER",
                  "           FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
                  "          WHERE R.SEQUENCIAL_NOTA_SAIDA = :nota);",
                  "  DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                  "   WHERE SEQUENCIAL_NOTA_SAIDA = :nota;", "  COMMIT;", "END;"}),
        n);
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterDelete() {
    if (!CargaMarchant() || numero_nota == 0)
        return;
    const rtl::Variant empresa =
        F_Faturamento != nullptr ? F_Faturamento->Q_Romaneio.FieldByName("CODIGO_EMPRESA").Value()
                                 : rtl::Variant(0);
    const std::string ramo = RamoAtividadeEmpresa(empresa.AsFloat());
    if (ramo != "FRIG" && ramo != "SOAP")
        return;
    db::Params p;
    p.CreateParam("nota").SetAsFloat(numero_nota);
    framework::Execute(
        SqlLines({"BEGIN", "  UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE",
                  "     SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL",
                  "   WHERE DISTRIBUIDO = 1",
                  "     AND ID_ITEM_SAIDA_PRODUTO IN (SELECT I.SEQUENCIAL_ITEM_SAIDA_PRODUTO",
                  "           FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
                  "          WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota);", "  COMMIT;", "END;"}),
        p);
}
