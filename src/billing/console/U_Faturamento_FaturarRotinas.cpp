// The console's small routines around the billing run: the order export
// files of a load, the clean-up of pending billing-file sends, the retained
// ICMS-ST checks and their audit row, advance billing of a container, the
// refresh of the load list, the bank number of a slip title and the
// slaughter-transfer check of a load.

#include <string>

#include "billing/console/U_Faturamento.h"
#include "billing/console/U_FaturamentoAntecipadoContainer.h"
#include "billing/slip_numbers/NossoNumeroTitulo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/U_VELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Supports the billing and closing handlers with database work that is tied to a load key. The
// routines differ in reach: the export files and the clean-up of sends cover a load and its
// children, while the retained tax checks look at the given load alone. VerificaICMSRetido
// combines RetornaMaterial and ExisteQtdSuficiente, and its answer decides whether the clerk is
// questioned and GeraLogVelta is called. faturamentoAntecipado and atualizarListaRomaneios share
// Q_Romaneio and depend on, or restore, its current row.
void TF_Faturamento::gerarArquivosExportacaoPedido(double sequencialRomaneio) {
    db::Query q("Q_ArquivoExportacaoPedido");
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG# 4405*/ AF.COMANDO, PD.SEQUENCIAL_PEDIDO, PD.CODIGO_EMPRESA,");
    // These fixed values are columns because the query itself is handed to the export routine,
    // which receives them together with the order and company of the current row.
    q.SQL().Add("       :DIRETORIO DIRETORIO, 'D' SITUACAO_NOTA, 1 GERA_LOG");
    q.SQL().Add("  FROM VELTA_VEN.ROMANEIO RO");
    q.SQL().Add("  JOIN VELTA_VEN.PEDIDO PD ON PD.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO");
    q.SQL().Add("  JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE");
    q.SQL().Add("  JOIN VELTA_VEN.ARQUIVO_FATURAMENTO AF");
    q.SQL().Add("    ON AF.ID_ARQUIVO_FATURAMENTO = CL.ID_ARQUIVO_FATURAMENTO");
    // Customers without a billing file fall out by the inner join, and files without a command by
    // this condition, so the loop meets only orders that have something to call.
    q.SQL().Add(" WHERE AF.COMANDO IS NOT NULL");
    q.SQL().Add("   AND PD.SITUACAO = 'F'");
    // An order counts when its load is the given one or has it as master: key 10 also finds the
    // orders of load 11 if 10 is the master of 11.
    q.SQL().Add("   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO");
    q.SQL().Add(" ORDER BY PD.SEQUENCIAL_PEDIDO");
    // The folder is the library's private temporary folder.
    q.ParamByName("DIRETORIO").SetAsString(pastaTemporariaWindows());
    q.ParamByName("ROMANEIO").SetAsFloat(sequencialRomaneio);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string comando = rtl::Trim(q.FieldByName("COMANDO").AsString());
        // The try stands inside the loop so that one routine that cannot be loaded costs only its
        // own order. Other errors leave the method, and b_faturarClick shows them.
        try {
            // Only the library's exports of the order-query form can be
            // called; anything else is "erro tratado".
            ExecutaRotinaPorNome(comando, TArgumentosImpressao::ConsultaPedido, &q);
        } catch (const ErroCarregandoDll&) {
            MessageDlg("Não foi possível gerar os arquivos de Exportação de Pedido!",
                       MsgDlgType::mtError, mbOK);
        }
    }
}

// Deletes only sends in situation 0; rows in any other situation stay. Calling it again for the
// same load finds nothing more to delete.
void TF_Faturamento::excluirEnvioArquivosFaturamento(double sequencialRomaneio) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(sequencialRomaneio);
    framework::Execute(
        "DELETE /*PRG# 4405*/ VELTA_VEN.ENVIO_ARQUIVO_FATURAMENTO AF\n"
        " WHERE AF.SITUACAO_ENVIO = 0\n"
        "   AND AF.SEQUENCIAL_PEDIDO IN (SELECT PD.SEQUENCIAL_PEDIDO\n"
        "                                  FROM VELTA_VEN.PEDIDO PD\n"
        "                                  JOIN VELTA_VEN.ROMANEIO RO\n"
        "                                    ON RO.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO\n"
        "                                 WHERE NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,\n"
        "                                           RO.SEQUENCIAL_ROMANEIO) = :ROMANEIO)",
        p);
}

// Counts the items whose tax group has a matching rule for the order's category and the customer's
// region, with situation '060' and the retained calculation switched on. The caller only needs to
// know whether the count is above 0.
int TF_Faturamento::UtilizaICMSSTRet(double ARomaneio) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(ARomaneio);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ COUNT(1) QUANTIDADE\n"
        "  FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
        "                                   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  JOIN VELTA_MAT.ESTADO E ON E.UF = C.UF\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
        "   AND IG.DESTINO = E.CODIGO_REGIAO_UF\n"
        "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = '060'\n"
        "   AND IG.CALCULA_ICMSST_RETIDO_ANT = 1",
        p);
    return linha ? static_cast<int>(linha->Field("QUANTIDADE").AsFloat()) : 0;
}

// Leads from the product sold to the material under which entries are recorded. An unknown
// product, or one without a material, gives 0.
double TF_Faturamento::RetornaMaterial(double ASequencial) {
    db::Params p;
    p.CreateParam("PRODUTO").SetAsFloat(ASequencial);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ M.CODIGO_MATERIAL FROM VELTA_VEN.PRODUTO P\n"
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        " WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO",
        p);
    return linha ? linha->Field("CODIGO_MATERIAL").AsFloat() : 0;
}

// Compares the wanted quantity with the sum of the company's entry items that carry a retained tax
// value, a base and a quantity above 0.
bool TF_Faturamento::ExisteQtdSuficiente(double AQtd, double AMaterial, double AEmpresa) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(AEmpresa);
    p.CreateParam("MATERIAL").SetAsFloat(AMaterial);
    const auto linha = framework::FirstRow(
        "SELECT I.CODIGO_MATERIAL, SUM(I.QUANTIDADE) QUANTIDADE_TOTAL FROM VELTA_MAT.ITEM_ENTRADA "
        "I, VELTA_MAT.NOTA_ENTRADA N WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
        "AND I.VALOR_ICMS_ST_RETIDO > 0 AND I.BASE_CALCULO_ICMS_ST_RETIDO > 0 AND I.QUANTIDADE > 0 "
        "AND N.CODIGO_EMPRESA = :EMPRESA AND I.CODIGO_MATERIAL = :MATERIAL GROUP BY "
        "I.CODIGO_MATERIAL",
        p);
    // No matching entry gives no row, because of the GROUP BY, and counts as 0. The comparison
    // includes equality: 100 entered covers 100 wanted but not 101.
    const double quantidade = linha ? linha->Field("QUANTIDADE_TOTAL").AsFloat() : 0;
    return quantidade >= AQtd;
}

// True means that every product of the load is covered; the first one short ends the search. A
// load without items gives true.
bool TF_Faturamento::VerificaICMSRetido(double ASequencial) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(ASequencial);
    // Quantities are added per product before the comparison. Two items of 60 ask for 120
    // together, so 100 entered is too little although each item alone would fit.
    db::Statement s = framework::DataBase().Prepare(
        "SELECT /*PRG# 4405*/ IP.SEQUENCIAL_PRODUTO, SUM(NVL(IP.QUANTIDADE, 0)) QUANTIDADE\n"
        "  FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
        " GROUP BY IP.SEQUENCIAL_PRODUTO\n"
        " ORDER BY IP.SEQUENCIAL_PRODUTO");
    s.Bind(p);
    // The rows are copied out and the statement is reset before the loop, which runs two further
    // queries per product.
    std::vector<std::pair<double, double>> produtos;
    while (s.Step())
        produtos.emplace_back(s.IsNull(0) ? 0 : s.AsDouble(0), s.IsNull(1) ? 0 : s.AsDouble(1));
    s.Reset();
    // The company of the console's filter, not the load's.
    const rtl::Variant escolhida = combo_empresas.EditValue();
    // An empty filter becomes company 0, and the entries are then searched under that number.
    const double empresaFiltro = escolhida.IsNullOrEmpty() ? 0 : escolhida.AsFloat();
    for (const auto& [produto, quantidade] : produtos)
        if (!ExisteQtdSuficiente(quantidade, RetornaMaterial(produto), empresaFiltro))
            return false;
    return true;
}

bool TF_Faturamento::GeraLogVelta(double sequencialRomaneio) {
    const rtl::Variant ativa = ValorConfiguracao("ativa_log_auditoria");
    if (ativa.IsNullOrEmpty() || ativa.AsFloat() != 0)
        return false;
    Q_Log_Velta.ParamByName("FORM").SetAsString("F_Faturamento");
    Q_Log_Velta.ParamByName("ACTION").SetAsString("Insert");
    // The load key is written into the text itself; for load 4521 it starts with
    // "SEQUENCIAL_ROMANEIO 4521".
    Q_Log_Velta.ParamByName("OBSERVACAO")
        .SetAsString("SEQUENCIAL_ROMANEIO " + rtl::FloatToStr(sequencialRomaneio) +
                     " - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não "
                     "foi encontrado quantidade suficiente de alguns produtos nas Notas de "
                     "Entrada.");
    // CAMPO, VALOR_ANTERIOR and VALOR_ATUAL stay empty.
    for (const char* vazio : {"CAMPO", "VALOR_ANTERIOR", "VALOR_ATUAL"})
        Q_Log_Velta.ParamByName(vazio).SetValue(rtl::Variant::Null());
    Q_Log_Velta.ExecSQL();
    return false;
}

// Asks for the advance note and links it to the load on which Q_Romaneio stands, so the caller
// must have located that load first. Leaving the dialog without OK changes nothing and skips the
// reload.
void TF_Faturamento::faturamentoAntecipado() {
    Owned<TF_FaturamentoAntecipadoContainer> dialogo(
        Create<TF_FaturamentoAntecipadoContainer>(this));
    // Publishes the dialog through the global pointer while it is open. Being declared after the
    // owner, it is destroyed first, so the pointer is null before the dialog is freed.
    struct Global {
        explicit Global(TF_FaturamentoAntecipadoContainer* d) {
            F_FaturamentoAntecipadoContainer = d;
        }
        ~Global() { F_FaturamentoAntecipadoContainer = nullptr; }
    } global(dialogo.get());
    if (dialogo->ShowModal() != mrOk)
        return;
    // OK without a note is refused with a message, but the list is still reopened below.
    if (dialogo->SequencialNotaFiscalAntecipada <= 0) {
        MessageDlg("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.",
                   MsgDlgType::mtError, mbOK);
    } else {
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO")
            .SetAsFloat(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        p.CreateParam("NOTA_ANTECIPADA").SetAsFloat(dialogo->SequencialNotaFiscalAntecipada);
        // The package procedure does the billing inside the database; both keys are passed as
        // bound parameters.
        framework::Execute(framework::SqlLines({"BEGIN ",
                                                " VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO("
                                                ":SEQUENCIAL_ROMANEIO, :NOTA_ANTECIPADA); ",
                                                "END;"}),
                           p);
    }
    Q_Romaneio.Close();
    Q_Romaneio.Open();
}

// A key of 0 means "stay on the current load". With 0 passed and the cursor on 4521, the list is
// reopened and returns to 4521.
void TF_Faturamento::atualizarListaRomaneios(double sequencialRomaneio) {
    // Keeps the grid from following the close, the reopening and the search; the destructor
    // connects it again even if the query fails to open.
    struct Controles {
        db::Query& q;
        explicit Controles(db::Query& lista) : q(lista) { q.DisableControls(); }
        ~Controles() { q.EnableControls(); }
    } controles(Q_Romaneio);
    double chave = sequencialRomaneio;
    // The key must be read before Close, since the current row is gone afterwards.
    if (chave == 0 && Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        chave = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    Q_Romaneio.Close();
    Q_Romaneio.Open();
    Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(chave));
}

// Uses the title on the current row of the slip query, so that query must be open and placed on
// the wanted title.
std::string TF_Faturamento::gerarNossoNumero() {
    return GeraNossoNumeroTitulo(
        Q_Impressao_Boleto_Laser.FieldByName("sequencial_titulo_receber").Value());
}

// True means the load belongs to a transfer order and the clerk has already been told, so the
// caller just stops. False is silent and lets the closing go on.
bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double sequencial_romaneio) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(sequencial_romaneio);
    const auto linha = framework::FirstRow(
        " select 1 existe from velta_pcp.ordem_transferencia where transf_romaneio = :ROMANEIO", p);
    if (!linha)
        return false;
    MessageDlg(
        "Operação Não Permitida, Romaneio Fechado Automaticamente através do processo "
        "Ordem de Transferência Abate",
        MsgDlgType::mtInformation, mbOK);
    return true;
}
