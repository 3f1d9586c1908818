/*
 * Builds the live queries, data sources and report pipelines of a document model from its stored
 * definition, and takes them down again. Criar first reads the parameters, then creates one group
 * of objects per query, and only then links details to masters. The groups live in consultas_,
 * which the scroll handlers search as well, so those handlers depend on this object staying in
 * place. Destruir undoes the links before freeing any object, and runs before each new build and
 * on destruction.
 */
#include "framework/documents/U_ModeloDocumento.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using velta::db::FieldType;
using velta::rtl::VarToStr;

// The comparison is byte by byte, so "numérico" or "DATA" gives Unknown. The accent also means
// that this source and the database text must share an encoding.
FieldType TipoParametroModelo(std::string_view tipo) {
    if (tipo == "Caracter")
        return FieldType::String;
    if (tipo == "Numérico")
        return FieldType::Float;
    if (tipo == "Data")
        return FieldType::DateTime;
    return FieldType::Unknown;
}

// The type must be set on the placeholder beforehand, as Criar does. Text that does not parse is
// not rejected: "abc" on a Float placeholder falls through to the end and is passed on as text.
void AtribuiTextoParametro(velta::db::Param& param, const std::string& texto) {
    const FieldType tipo = param.dataType;
    if (texto.empty()) {
        param.value = velta::rtl::Variant::Null();
        // The value is assigned directly here, so the bound mark has to be set by hand. The data
        // type stays as it was.
        param.bound = true;
        return;
    }
    if (tipo == FieldType::Float) {
        double numero = 0;
        if (velta::rtl::TryStrToFloat(texto, numero)) {
            param.SetAsFloat(numero);
            return;
        }
    } else if (tipo == FieldType::DateTime) {
        velta::rtl::TDateTime data = 0;
        if (velta::rtl::TryStrToDateTime(texto, data)) {
            param.SetAsDateTime(data);
            return;
        }
    }
    param.SetValue(velta::rtl::Variant(texto));
}

TConsultasModelo::TConsultasModelo(std::string prefixo) : prefixo_(std::move(prefixo)) {}

TConsultasModelo::~TConsultasModelo() {
    Destruir();
}

void TConsultasModelo::Criar(double idModelo, bool relatorio, bool parametros, bool mestreDetalhe) {
    Destruir();
    modelo_ = idModelo;
    velta::db::Database& db = velta::framework::DataBase();
    velta::db::Params chave;
    chave.CreateParam("ID_MODELO_DOCUMENTO").SetAsFloat(idModelo);

    struct Parametro {
        std::string nome;
        FieldType tipo;
        bool interno;
        std::string valorDefault;
    };
    std::vector<Parametro> lista;
    if (parametros) {
        velta::db::Statement st = db.Prepare(
            "SELECT NOME, TIPO, NVL(PARAMETRO_INTERNO, 0), VALOR_DEFAULT "
            "FROM VELTA.MODELO_DOCUMENTO_PARAMETRO "
            "WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO ORDER BY ORDEM");
        st.Bind(chave);
        while (st.Step())
            lista.push_back({velta::rtl::UpperCase(VarToStr(st.Value(0))),
                             TipoParametroModelo(VarToStr(st.Value(1))), st.AsDouble(2) != 0,
                             VarToStr(st.Value(3))});
    }

    // NVL keeps queries whose PESQUISA is null, as a bare comparison with null would drop them.
    // Queries without a master come first, but a detail of a detail can precede its own master:
    // with 9 (no master), 3 (master 9) and 4 (master 3) the order is 9, 4, 3.
    velta::db::Statement st = db.Prepare(
        "SELECT Q.ID_MODELO_DOCUMENTO_QUERY, NVL(Q.ID_QUERY_MASTER, 0), Q.NOME, Q.COMANDO_SQL "
        "FROM VELTA.MODELO_DOCUMENTO_QUERY Q WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO "
        "AND NVL(Q.PESQUISA, 0) <> 1 "
        "ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY");
    st.Bind(chave);
    while (st.Step()) {
        Consulta c;
        c.id = st.AsDouble(0);
        c.idMaster = st.AsDouble(1);
        c.nome = VarToStr(st.Value(2));
        c.query = std::make_unique<velta::db::Query>(prefixo_ + c.nome);
        c.query->SetDatabaseName("DATA_BASE");
        c.query->SQL().SetText(std::string(st.AsText(3)));
        for (velta::db::Param& p : c.query->Params())
            for (const Parametro& m : lista)
                if (velta::rtl::UpperCase(p.name) == m.nome) {
                    // The type goes in before the value, because AtribuiTextoParametro converts
                    // the default according to it. Internal parameters get the type alone.
                    p.dataType = m.tipo;
                    if (!m.interno)
                        AtribuiTextoParametro(p, m.valorDefault);
                }
        c.dataSource = std::make_unique<velta::db::DataSource>(c.query.get(), "RBds_" + c.nome);
        if (relatorio) {
            c.pipeline = std::make_unique<velta::report::DBPipeline>(c.nome, *c.dataSource);
            c.pipeline->UserName = c.nome;
        }
        // Moving the group hands over its smart pointers, not the objects, so the addresses held
        // by the data source and the pipeline stay valid when the vector grows.
        consultas_.push_back(std::move(c));
    }

    if (!mestreDetalhe)
        return;
    // Linking waits until every query exists, since a master may come later in the list. A detail
    // whose master is not among the loaded queries stays unlinked.
    for (Consulta& detalhe : consultas_) {
        if (detalhe.idMaster == 0)
            continue;
        for (Consulta& mestre : consultas_)
            if (mestre.id == detalhe.idMaster)
                detalhe.query->SetDataSource(mestre.dataSource.get());
    }
    for (Consulta& mestre : consultas_) {
        const double id = mestre.id;
        // The handler keeps the master's id and searches the list at each move. Details already
        // open are skipped, as they follow the master through their data source.
        mestre.query->AfterScroll = [this, id](velta::db::Dataset&) {
            for (Consulta& d : consultas_)
                if (d.idMaster == id && !d.query->Active()) {
                    try {
                        d.query->Open();
                    } catch (const std::exception&) {
                        // A detail that cannot open stays closed.
                    }
                }
        };
    }
}

// Works in two passes: all pipelines and links go first, and only then are queries closed and
// freed, so nothing still refers to an object being deleted. Pointers obtained from Query are
// invalid afterwards, while Modelo keeps returning the last number.
void TConsultasModelo::Destruir() {
    // Details first: they listen to their masters' data sources.
    for (auto it = consultas_.rbegin(); it != consultas_.rend(); ++it) {
        it->pipeline.reset();
        it->query->SetDataSource(nullptr);
    }
    for (auto it = consultas_.rbegin(); it != consultas_.rend(); ++it) {
        it->query->Close();
        it->dataSource.reset();
        it->query.reset();
    }
    consultas_.clear();
}

// The pointer is borrowed and lasts until the next Criar or Destruir. If two names match, the
// first in load order is returned.
velta::db::Query* TConsultasModelo::Query(std::string_view nome) const {
    for (const Consulta& c : consultas_)
        if (velta::rtl::SameText(c.nome, nome))
            return c.query.get();
    return nullptr;
}

// Does nothing for a model created without relatorio, as its groups have no pipeline. The report
// should be released before Destruir frees what it is bound to.
void TConsultasModelo::LigarPipelines(velta::report::Report& report) const {
    for (const Consulta& c : consultas_)
        if (c.pipeline)
            report.BindPipeline(*c.pipeline);
}
