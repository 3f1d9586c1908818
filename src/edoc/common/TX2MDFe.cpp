// The MDF-e TX2 text: the frame of the batch, the main record and its
// groups, the technical responsible's hash and the stored copy.

#include <functional>
#include <string>

#include "edoc/common/TX2MDFe.h"

#include <memory>

#include "edoc/common/TX2NFe.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Digest.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

struct Fecha {
    db::Query& q;
    ~Fecha() { q.Close(); }
};

// The technical-note flags a group query may take, bound as 1 or 0.
struct Notas {
    int nt2021001 = 0;
    int nt2021002 = 0;
    int nt2022001 = 0;
};

// Binds the manifest and, where the query has them, the notes and the
// municipality.
void Abre(db::Query& q, double id_mdfe, const Notas& notas, double municipio = 0) {
    q.Close();
    db::Params& p = q.Params();
    const std::pair<const char*, double> valores[] = {{"ID_MDFE", id_mdfe},
                                                      {"NT_2021_001", notas.nt2021001},
                                                      {"NT_2021_002", notas.nt2021002},
                                                      {"NT_2022_001", notas.nt2022001},
                                                      {"CODIGO_MUNICIPIO_IBGE", municipio}};
    for (const auto& [nome, valor] : valores)
        if (db::Param* parametro = p.FindParam(nome))
            parametro->SetAsInteger(static_cast<int>(valor));
    q.Open();
}

}  // namespace

TX2MDFe::TX2MDFe() {
    montarConsultas();
}

void TX2MDFe::gerar(TMDFe& rMDFe, double numeroLote, const OpcoesTX2MDFe& opcoes) {
    rMDFe.MDFe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& lista = *rMDFe.MDFe;
    const double id = rMDFe.id_mdfe;

    // hashCSRT: Base64 of the SHA-1 of the company's CSRT followed by the
    // manifest's own access key; without a CSRT neither line goes.
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id);
    const auto empresa = framework::FirstRow(
        "SELECT M.CODIGO_EMPRESA, M.CHAVE_ACESSO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH\n"
        "  FROM VELTA_FIS.MDFE M\n"
        "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA\n"
        " WHERE M.ID_MDFE = :ID_MDFE",
        p);
    std::string hashCSRT;
    if (empresa && empresa->Field("ENVIA_HASH").AsInteger() == 1) {
        const std::string csrt = CsrtEmpresa(empresa->Field("CODIGO_EMPRESA").AsFloat());
        if (!csrt.empty()) {
            const auto digest = os::Sha1(csrt + rtl::VarToStr(empresa->Field("CHAVE_ACESSO")));
            hashCSRT = rtl::EncodeBase64(
                std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
        }
    }

    Fecha fechaTags{Q_TagsMDFe};
    Q_TagsMDFe.Close();
    Q_TagsMDFe.ParamByName("ID_MDFE").SetAsFloat(id);
    if (hashCSRT.empty())
        Q_TagsMDFe.ParamByName("hashCSRT").SetValue(rtl::Variant::Null());
    else
        Q_TagsMDFe.ParamByName("hashCSRT").SetAsString(hashCSRT);
    Q_TagsMDFe.Open();
    rMDFe.chave_acesso = Q_TagsMDFe.IsEmpty()
                             ? std::string()
                             : rtl::Copy(Q_TagsMDFe.FieldByName("ID_3").AsString(), 5, 44);
    if (rtl::Trim(rMDFe.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    lista.Add("incluirenviMDFe");
    lista.Add("idLote=" + rtl::FloatToStr(numeroLote));
    lista.Add("versao=3.00");
    CamposTX2(lista, Q_TagsMDFe);
    lista.Add("salvarenviMDFe");

    Notas notas;
    notas.nt2021001 = opcoes.nt2021001 ? 1 : 0;
    notas.nt2021002 = opcoes.nt2021002 ? 1 : 0;
    notas.nt2022001 = opcoes.nt2022001 ? 1 : 0;

    // One group per row: its opening line, its fields, what goes inside it,
    // its closing line.
    auto grupos = [&](db::Query& q, const std::string& nome, double municipio = 0,
                      const std::function<void()>& dentro = {}) {
        Fecha fecha{q};
        Abre(q, id, notas, municipio);
        const bool maiusculo = nome == "INFCIOT" || nome == "INFCONTRATANTE" || nome == "NAVER";
        for (q.First(); !q.Eof(); q.Next()) {
            lista.Add((maiusculo ? "INCLUIR" : "incluir") + nome);
            CamposTX2(lista, q);
            if (dentro)
                dentro();
            lista.Add((maiusculo ? "SALVAR" : "salvar") + nome);
        }
    };

    grupos(Q_TagsMDFeMunicipioCarregamento, "infMunCarrega");
    grupos(Q_TagsMDFePercurso, "infPercurso");
    grupos(Q_TagsMunicipioDescarga, "infMunDescarga", 0, [&] {
        const double municipio = Q_TagsMunicipioDescarga.FieldByName("CMUNDESCARGA_46").AsFloat();
        grupos(Q_TagsMDFeCTe, "infCTe", municipio);
        grupos(Q_TagsMDFeCT, "infCT", municipio);
        grupos(Q_TagsMDFeNFe, "infNFe", municipio);
        grupos(Q_TagsMDFeNF, "infNF", municipio);
    });
    grupos(Q_TagsMDFeLacre, "lacres");
    grupos(Q_TagsMDFeModalRodoviario, "Rodo");
    grupos(Q_TagsMDFeCiotRodoviario, "INFCIOT");
    grupos(Q_TagsMDFeCondutor, "condutor");
    grupos(Q_TagsMDFeReboque, "veicReboque");
    grupos(Q_TagsMDFeValePedagio, "disp");
    grupos(Q_TagsMDFeContratante, "INFCONTRATANTE");
    grupos(Q_TagsMDFeSeguro, "seg", 0, [&] {
        Fecha fecha{Q_TagsMDFeAverbacao};
        Q_TagsMDFeAverbacao.Close();
        Q_TagsMDFeAverbacao.ParamByName("ID_MDFE_SEGURO")
            .SetAsFloat(Q_TagsMDFeSeguro.FieldByName("ID_MDFE_SEGURO").AsFloat());
        Q_TagsMDFeAverbacao.Open();
        for (; !Q_TagsMDFeAverbacao.Eof(); Q_TagsMDFeAverbacao.Next()) {
            lista.Add("INCLUIRNAVER");
            CamposTX2(lista, Q_TagsMDFeAverbacao);
            lista.Add("SALVARNAVER");
        }
    });
    grupos(Q_TagsMDFeInfPag, "infPag");
    grupos(Q_TagsMDFeComp, "Comp");
    grupos(Q_TagsMDFeInfPrazo, "infPrazo");
    GravarTX2MDFe(rMDFe, opcoes.log);
}

void GravarTX2MDFe(const TMDFe& rMDFe, const std::function<void(const std::string&, int)>& log) {
    // A failure to keep the stored copy does not stop the send, but it is
    // shown.
    try {
        db::Params p;
        p.CreateParam("TX2").SetAsMemo(rMDFe.MDFe ? rMDFe.MDFe->Text() : std::string());
        p.CreateParam("ID_MDFE").SetAsInteger(rMDFe.id_mdfe);
        framework::Execute(
            "begin\n"
            "  update velta_fis.mdfe set arquivo_tx2 = :TX2 where id_mdfe = :ID_MDFE;\n"
            "  commit;\n"
            "end;",
            p);
    } catch (const std::exception& e) {
        if (log)
            log("Atenção! O TX2 do MDFe " + rMDFe.chave_acesso +
                    " não foi gravado: " + MensagemErroBanco(e.what()),
                255);
    }
}
