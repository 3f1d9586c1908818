// The release of the load assembled on the " Romaneio " page: the load row,
// its orders after the overdue-client check, the freight-modality and SEFAZ
// checks, the delivery order and the transport data, in one transaction.

#include <vector>

#include "billing/DialogoGlobal.h"
#include "billing/console/U_Faturamento.h"
#include "billing/sefaz_check/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RomaneioChecks.h"
#include "framework/global/U_VELTA.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// A text column of the header as a bound value: empty text is Null.
void Texto(db::Params& p, const char* nome, const db::Field& campo) {
    // A value of only spaces counts as empty, and other text is bound trimmed: "  AB " goes in as
    // "AB".
    const std::string valor = rtl::Trim(campo.AsString());
    if (campo.IsNull() || valor.empty())
        p.CreateParam(nome).SetValue(rtl::Variant::Null());
    else
        p.CreateParam(nome).SetAsString(valor);
}

// A code of the header as a bound number (Null when empty or not a number).
void Numero(db::Params& p, const char* nome, const db::Field& campo) {
    // The starting 0 is never bound on its own: when the field is Null or the parse fails, the
    // other branch binds Null. So " 12 " is bound as 12, while "" and "abc" both become Null
    // instead of a code 0.
    double codigo = 0;
    if (!campo.IsNull() && rtl::TryStrToFloat(rtl::Trim(campo.AsString()), codigo))
        p.CreateParam(nome).SetAsFloat(codigo);
    else
        p.CreateParam(nome).SetValue(rtl::Variant::Null());
}

// A date of the header as a bound date-time; Null stays Null and does not turn into a zero date.
void Data(db::Params& p, const char* nome, const db::Field& campo) {
    if (campo.IsNull())
        p.CreateParam(nome).SetValue(rtl::Variant::Null());
    else
        p.CreateParam(nome).SetAsDateTime(campo.AsDateTime());
}

}  // namespace

// Runs the permission query again for the current database user. The query is closed first because
// a new parameter value only takes effect on the next open. The insert of a new load reads
// ALTER_PEDIDOS from the result, so this has to run before that.
void TF_Faturamento::carregarPermissaoUsuario() {
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.ParamByName("USUARIO").SetAsString(UsuarioBanco());
    Q_VerificaPermissao.Open();
}

// Runs the shared check for one client of one company, passing along the two inclusion members.
// The order loop binds the same two members in its update right after this call, so the check must
// stay ahead of the update of its own order.
bool TF_Faturamento::validarClienteInadimplente(double codigoEmpresa, double codigoCliente) {
    return ClienteInadimplenteLiberado(this, codigoEmpresa, codigoCliente, usuarioInclusaoRomaneio,
                                       dataInclusaoRomaneio);
}

// The shared check always runs; the parameter only tells it whether to validate. A false result
// makes the release abort.
bool TF_Faturamento::validarModalidadeFreteRomaneio(double romaneio) {
    // Active is tested first so that no field is read from a closed query; with the query closed
    // the validation is off. Any value other than 0 turns it on.
    const bool validar = Q_Parametros.Active() &&
                         Q_Parametros.FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").AsInteger() != 0;
    return ModalidadeFreteUnicaRomaneio(romaneio, validar);
}

// The refusals at the top return before anything is written. From the transaction on, a refusal
// calls Abort, which lands in the catch block, so the load row and the orders already attached are
// rolled back together.
void TF_Faturamento::btnGravaRomaneioClick(Component* Sender) {
    (void)Sender;
    if (!Q_Pedido_RomaneioTMP.Active() || Q_Pedido_RomaneioTMP.IsEmpty() ||
        !Q_RomaneioTMP.Active() || Q_RomaneioTMP.IsEmpty()) {
        MessageDlg("Não há pedidos selecionados.", MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (MessageDlg("Deseja liberar o Romaneio para o Faturamento?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // A header still being edited is posted first, so the values typed last are in the record that
    // the steps below read.
    if (Q_RomaneioTMP.State() == db::DatasetState::Edit ||
        Q_RomaneioTMP.State() == db::DatasetState::Insert)
        Q_RomaneioTMP.Post();

    OcupacaoConsole ocupado(*this);
    // The order loop moves the cursor through the table; with the controls disabled the grids do
    // not follow each step.
    Q_RomaneioTMP.DisableControls();
    Q_Pedido_RomaneioTMP.DisableControls();
    // The destructor enables both tables again on every way out, including the rethrow, so each
    // disable keeps its matching enable. Being declared after the busy guard, it is destroyed
    // before it.
    struct Retoma {
        db::MemTable& a;
        db::MemTable& b;
        ~Retoma() {
            a.EnableControls();
            b.EnableControls();
        }
    } retoma{Q_RomaneioTMP, Q_Pedido_RomaneioTMP};

    db::Database& base = framework::DataBase();
    // A transaction that is already open is joined, not nested; the commit or rollback at the end
    // then covers its earlier work too.
    if (!base.InTransaction())
        base.StartTransaction();
    const db::Field& numeroCampo = Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO");
    // The number is copied out here, and every later statement and check uses this copy, so all of
    // them speak of the same load.
    const double romaneio = numeroCampo.AsFloat();
    sequencial_romaneio = rtl::FloatToStr(romaneio);
    try {
        // 4. A new load is created.
        if (rtl::Trim(edtRomaneio.Text()) == "Novo") {
            // Only a new load gets its row here. With any other text in the edit, the release goes
            // straight to the orders and the header is written by the update in step 9. The
            // permission is reloaded now so that the choice of insert below does not rest on an
            // older result.
            carregarPermissaoUsuario();
            db::Params p;
            p.CreateParam("Sequencial_Romaneio").SetAsFloat(romaneio);
            p.CreateParam("Codigo_Empresa")
                .SetValue(Q_RomaneioTMP.FieldByName("CODIGO_EMPRESA").Value());
            Data(p, "Data_Saida", Q_RomaneioTMP.FieldByName("DATA_SAIDA"));
            p.CreateParam("Sequencial_Regiao_Venda")
                .SetValue(Q_RomaneioTMP.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
            p.CreateParam("Usuario_Visto").SetAsString(UsuarioBanco());
            p.CreateParam("codigo_objeto_custo")
                .SetValue(Q_RomaneioTMP.FieldByName("CODIGO_OBJETO_CUSTO").Value());
            // A user without a permission row is treated like one without the permission, and the
            // empty test keeps the field from being read in that case.
            const bool completo =
                !Q_VerificaPermissao.IsEmpty() &&
                Q_VerificaPermissao.FieldByName("ALTERAR_PEDIDOS").AsInteger() == 1;
            if (completo) {
                // These parameters are bound only in this branch because only the full insert
                // names them; the short one takes its date from the database.
                Data(p, "Data", Q_RomaneioTMP.FieldByName("DATA"));
                Numero(p, "codigo_modalidade_frete",
                       Q_RomaneioTMP.FieldByName("CODIGO_MODALIDADE_FRETE"));
                Texto(p, "frete", Q_RomaneioTMP.FieldByName("FRETE"));
                Texto(p, "numero_lacre", Q_RomaneioTMP.FieldByName("NUMERO_LACRE"));
                Texto(p, "horario_lacre", Q_RomaneioTMP.FieldByName("HORARIO_LACRE"));
                Texto(p, "observacoes", Q_RomaneioTMP.FieldByName("OBSERVACOES"));
                Texto(p, "uf_placa", Q_RomaneioTMP.FieldByName("UF_PLACA"));
                Texto(p, "placa_veiculo", Q_RomaneioTMP.FieldByName("PLACA_VEICULO"));
                // The parameter names are the field names in lower case, so one string serves
                // both: "codigo_veiculo" reads the field CODIGO_VEICULO. A code added here also
                // needs its column and placeholder in the insert.
                for (const char* codigo :
                     {"sequencial_transportadora", "codigo_veiculo", "codigo_motorista",
                      "codigo_entregador", "codigo_entregador2"})
                    Numero(p, codigo, Q_RomaneioTMP.FieldByName(rtl::UpperCase(codigo)));
                framework::Execute(
                    framework::SqlLines(
                        {" Insert /*PRG# 0231*/ Into Velta_Ven.Romaneio",
                         " (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, "
                         "Sequencial_Regiao_Venda,",
                         "  Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete, frete, "
                         "numero_lacre,",
                         "  horario_lacre, observacoes, uf_placa, placa_veiculo, "
                         "sequencial_transportadora,",
                         "  codigo_veiculo, codigo_motorista, codigo_entregador, "
                         "codigo_entregador2, expedido)",
                         " Values (:Sequencial_Romaneio, :Codigo_Empresa, :Data, :Data_Saida,",
                         "  :Sequencial_Regiao_Venda, :Usuario_Visto, :codigo_objeto_custo,",
                         "  :codigo_modalidade_frete, :frete, :numero_lacre, :horario_lacre, "
                         ":observacoes,",
                         "  :uf_placa, :placa_veiculo, :sequencial_transportadora, "
                         ":codigo_veiculo,",
                         "  :codigo_motorista, :codigo_entregador, :codigo_entregador2, 0)"}),
                    p);
            } else {
                Texto(p, "codigo_modalidade_frete", Q_RomaneioTMP.FieldByName("FRETE"));
                // The short insert leaves out the seal, plate, carrier and driver columns and
                // dates the load with the server clock through SYSDATE. As in the full insert,
                // expedido starts at 0.
                framework::Execute(
                    framework::SqlLines(
                        {"Insert /*PRG# 0231*/ Into Velta_Ven.Romaneio",
                         " (Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, "
                         "Sequencial_Regiao_Venda,",
                         "  Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete, "
                         "expedido)",
                         " Values (:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida,",
                         "  :Sequencial_Regiao_Venda, :Usuario_Visto, :codigo_objeto_custo,",
                         "  :codigo_modalidade_frete, 0)"}),
                    p);
            }
            lblNumeroRomaneio.SetCaption("&Romaneio  - " + sequencial_romaneio);
        }

        // 5. The orders that pass the overdue-client check; an order another
        // load took meanwhile stays out.
        std::vector<std::pair<double, int>> pedidos;
        // Runs in parallel with pedidos: index i holds the company and client of the order at
        // index i, so both must be filled in the same pass. The rows are copied first so that the
        // cursor walk is over before the checks and updates begin.
        std::vector<std::pair<double, double>> clientes;
        for (Q_Pedido_RomaneioTMP.First(); !Q_Pedido_RomaneioTMP.Eof();
             Q_Pedido_RomaneioTMP.Next()) {
            pedidos.emplace_back(
                Q_Pedido_RomaneioTMP.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
                Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").AsInteger());
            clientes.emplace_back(Q_Pedido_RomaneioTMP.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                  Q_Pedido_RomaneioTMP.FieldByName("CODIGO_CLIENTE").AsFloat());
        }
        for (std::size_t i = 0; i < pedidos.size(); ++i) {
            // A refused client drops only that order and the release goes on. With three orders
            // and the second refused, the first and third are attached.
            if (!validarClienteInadimplente(clientes[i].first, clientes[i].second))
                continue;
            db::Params p;
            p.CreateParam("sequencial_romaneio").SetAsFloat(romaneio);
            p.CreateParam("usuario_inclusao_romaneio").SetAsString(usuarioInclusaoRomaneio);
            p.CreateParam("data_inclusao_romaneio").SetAsDateTime(dataInclusaoRomaneio);
            p.CreateParam("ordem_carregamento").SetAsInteger(pedidos[i].second);
            p.CreateParam("sequencial_pedido").SetAsFloat(pedidos[i].first);
            // The row count tells whether the order was still free. For load 500, an order with no
            // load or already on 500 is updated and gives 1; an order on load 480 matches nothing
            // and gives 0.
            const std::int64_t linhas =
                base.ExecSQL(framework::SqlLines(
                                 {"update /*PRG# 0231*/ velta_ven.pedido set ",
                                  "       sequencial_romaneio = :sequencial_romaneio,",
                                  "       usuario_inclusao_romaneio = :usuario_inclusao_romaneio,",
                                  "       data_inclusao_romaneio = :data_inclusao_romaneio,",
                                  "       ordem_carregamento = :ordem_carregamento",
                                  "where sequencial_pedido = :sequencial_pedido",
                                  "  and (sequencial_romaneio is null or sequencial_romaneio = "
                                  ":sequencial_romaneio)"}),
                             p);
            // This is a warning and not an abort, so the loop carries on with the next order.
            if (linhas == 0)
                MessageDlg("Atenção! O Pedido " + rtl::FloatToStr(pedidos[i].first) +
                               " já pertence a outro Romaneio e não foi incluído.",
                           MsgDlgType::mtWarning, mbOK);
        }

        // 6. One freight modality.
        if (!validarModalidadeFreteRomaneio(romaneio))
            rtl::Abort();

        // 7. The clients at SEFAZ.
        const double empresaRomaneio = Q_RomaneioTMP.FieldByName("CODIGO_EMPRESA").AsFloat();
        // The company comes from the load header, not from the combo used in step 8. With the
        // check inactive for it, the dialog is not created at all.
        if (ConsultaSefazAtiva("FATSAIDA", 0, empresaRomaneio)) {
            DialogoGlobal<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(
                F_ExpedicaoNovoConsultaClienteSefaz, this);
            // The dialog gets the number both as a value and as text. A false answer undoes the
            // whole release, not just one client.
            if (!consulta->liberaRomaneio(romaneio, sequencial_romaneio, "Expedição"))
                rtl::Abort();
        }

        // 8. The delivery order of the company.
        {
            db::Params p;
            const rtl::Variant escolhida = combo_empresas.EditValue();
            // Null or 0 in the combo falls back to the company of the load: with the load in
            // company 3, a combo of 0 gives 3 and a combo of 5 gives 5.
            const double empresaOrdem = escolhida.IsNull() || escolhida.AsFloat() == 0
                                            ? empresaRomaneio
                                            : escolhida.AsFloat();
            p.CreateParam("codigo_empresa").SetAsFloat(empresaOrdem);
            const auto parametro = framework::FirstRow(
                " select /*PRG# 0231*/ utiliza_ordem_entrega  from velta_ven.parametros where "
                "codigo_empresa = :codigo_empresa",
                p);
            // Without a parameter row for the company there is no way to tell which order applies,
            // so the release stops here and the earlier steps are rolled back.
            if (!parametro) {
                MessageDlg(
                    "É necessário configurar o tipo da ordem do romaneio \rno programa de "
                    "parâmetros de vendas. ",
                    MsgDlgType::mtWarning, mbOK);
                rtl::Abort();
            }
            // The value is compared as text, so a numeric or a character column both work; Null
            // becomes an empty string and leaves the order as it is. The statement runs after step
            // 5 because the orders must already be on the load.
            if (rtl::VarToStr(parametro->Field("utiliza_ordem_entrega")) == "1") {
                Q_Inverte_Ordem.Close();
                Q_Inverte_Ordem.ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
                Q_Inverte_Ordem.ExecSQL();
            }
        }

        // 9. The transport data; the load is expedited.
        {
            const db::Field& h = Q_RomaneioTMP.FieldByName("HORARIO_LACRE");
            // The query belongs to the form and keeps its parameters between runs, so an empty
            // field must be bound as Null explicitly; otherwise the value of the previous load
            // would be written again. The trim only decides what counts as empty, and the text
            // itself is bound as typed.
            auto texto = [this](const char* nome, const char* campo) {
                const db::Field& f = Q_RomaneioTMP.FieldByName(campo);
                if (f.IsNull() || rtl::Trim(f.AsString()).empty())
                    Q_AtualizaRomaneio.ParamByName(nome).SetValue(rtl::Variant::Null());
                else
                    Q_AtualizaRomaneio.ParamByName(nome).SetAsString(f.AsString());
            };
            // One name serves as both field and parameter, and Null is bound explicitly for the
            // same reason as above.
            auto data = [this](const char* nome) {
                const db::Field& f = Q_RomaneioTMP.FieldByName(nome);
                if (f.IsNull())
                    Q_AtualizaRomaneio.ParamByName(nome).SetValue(rtl::Variant::Null());
                else
                    Q_AtualizaRomaneio.ParamByName(nome).SetAsDateTime(f.AsDateTime());
            };
            data("DATA");
            data("DATA_SAIDA");
            // Codes are bound as text here, unlike in the full insert. Each name must exist both
            // in the header table and as a parameter of the update.
            for (const char* c :
                 {"CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "OBSERVACOES",
                  "SEQUENCIAL_TRANSPORTADORA", "CODIGO_VEICULO", "CODIGO_MOTORISTA",
                  "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2", "PLACA_VEICULO", "UF_PLACA"})
                texto(c, c);
            if (h.IsNull() || rtl::Trim(h.AsString()).empty())
                Q_AtualizaRomaneio.ParamByName("HORARIO_LACRE").SetValue(rtl::Variant::Null());
            else
                Q_AtualizaRomaneio.ParamByName("HORARIO_LACRE").SetAsString(h.AsString());
            // The key and all values have to be set before the statement runs. This update is
            // reached for new and existing loads alike.
            Q_AtualizaRomaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
            Q_AtualizaRomaneio.ExecSQL();
        }

        // 10.
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        habilitarPainelRomaneio(true);
        // The test covers a failure that comes after the transaction has already ended, where a
        // rollback would have nothing to act on.
        if (base.InTransaction())
            base.Rollback();
        // The original exception goes on to the caller, and the guards above are released while it
        // unwinds. The page reset below is skipped, so the assembled load stays on screen.
        throw;
    }

    // 11. The page starts over.
    pgcRomaneio.SetActivePageIndex(0);
    // The tables are closed only after the commit, since the steps above read their header and
    // order rows until then.
    Q_RomaneioTMP.Close();
    Q_Pedido_RomaneioTMP.Close();
    atualizarPedidosExpedidos();
    // Closing and opening runs the query again, so the list reflects the load just committed.
    Q_RomaneiosNaoFaturados.Close();
    Q_RomaneiosNaoFaturados.Open();
    lblNumeroRomaneio.SetCaption("&Romaneio");
    // This must stay the exact text that step 4 compares with, or the next release would skip the
    // insert of its load row.
    edtRomaneio.SetText("Novo");
    habilitarPainelRomaneio(false);
}
