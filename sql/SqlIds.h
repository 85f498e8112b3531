// The template and control ids of the SQL builders, named once for the templates
// (sql/SqlTemplates.cpp), the dialog classes, the tests, the fuzz targets and the benches.
#pragma once

namespace sql_ids {

// The SELECT builder.
namespace select_builder {
inline constexpr int kTemplate = 143;
enum : int {
    kTable = 1014,
    kTableList = 1047,
    kAddTable = 1049,
    kDistinct = 1051,
    kColumnList = 1053,
    kColumn = 1054,
    kColumnAlias = 1057,
    kCondColumn = 1058,
    kOperator = 1063,
    kCompareValue = 1064,
    kBetweenLow = 1068,
    kBetweenHigh = 1069,
    kLikePattern = 1072,
    kAddCondition = 1073,
    kSubquery = 1074,
    kInValue = 1076,
    kAddInValue = 1077,
    kTableAlias = 1078,
    kSubqueryText = 1082,
    kInValueList = 1083,
    kAddColumn = 1084,
    kConditionList = 1087,
    kOrWithOthers = 1089,
    kHostVariable = 1092,
};

// The ten condition-kind radio buttons.
enum : int {
    kCompare = 1059,
    kIsNotNull = 1036,
    kIsNull = 1066,
    kBetween = 1067,
    kNotBetween = 1070,
    kLike = 1071,
    kIn = 1075,
    kExists = 1080,
    kNotExists = 1081,
    kNotIn = 1085,
};
}  // namespace select_builder

// The INSERT builder.
namespace insert_builder {
inline constexpr int kTemplate = 132;
enum : int {
    kField = 1002,
    kHostVariable = 1008,
    kList = 1009,
    kAdd = 1011,
    kIsString = 1012,
    kValue = 1013,
    kTable = 1014,
    kQuery = 1095,
};
}  // namespace insert_builder

// The UPDATE builder.
namespace update_builder {
inline constexpr int kTemplate = 133;
enum : int {
    kCondField = 1003,
    kCondHostVariable = 1010,
    kTable = 1014,
    kCondIsString = 1015,
    kAddCondition = 1016,
    kCondValue = 1017,
    kCondList = 1018,
    kSetIsString = 1019,
    kSetHostVariable = 1020,
    kSetField = 1021,
    kSetValue = 1022,
    kAddSet = 1023,
    kSetList = 1024,
    kOperator = 1025,
    kConnector = 1026,
    kQueryCondition = 1094,
    kQuerySet = 1095,
};
}  // namespace update_builder

// The DELETE builder.
namespace delete_builder {
inline constexpr int kTemplate = 145;
enum : int {
    kField = 1002,
    kAdd = 1011,
    kValue = 1013,
    kTable = 1014,
    kList = 1018,
    kHostVariable = 1092,
    kQuery = 1094,
    kOperator = 1095,
    kIsString = 1096,
    kConnector = 1097,
};
}  // namespace delete_builder

// CREATE DATABASE.
namespace create_database {
inline constexpr int kTemplate = 135;
enum : int {
    kDatabaseName = 1027,
};
}  // namespace create_database

// The CREATE TABLE builder.
namespace create_table {
inline constexpr int kTemplate = 136;
enum : int {
    kColumnList = 1009,
    kAdd = 1011,
    kTable = 1014,
    kField = 1034,
    kType = 1035,
    kNotNull = 1036,
    kUnique = 1037,
    kPrimaryKey = 1038,
    kForeignKey = 1039,
    kRefTable = 1040,
    kDefault = 1041,
    kCheck = 1042,
    kRefField = 1044,
    kOnDelete = 1046,
};
}  // namespace create_table

// The CREATE VIEW builder.
namespace create_view {
inline constexpr int kTemplate = 147;
enum : int {
    kViewName = 1099,
    kViewSql = 1100,
    kGenerateSql = 1101,
    kCheckOption = 1102,
};
}  // namespace create_view

// What screen readers are told after a button adds to a list; {{what}} is what was added.
namespace told {
inline constexpr unsigned kColumnAdded = 310;
inline constexpr unsigned kTableAdded = 311;
inline constexpr unsigned kConditionAdded = 312;
inline constexpr unsigned kValueAdded = 313;
inline constexpr unsigned kFieldAdded = 314;
inline constexpr unsigned kSetAdded = 315;
// The description of a builder run for another's subquery; {{level}} counts from the outer one.
inline constexpr unsigned kSubqueryLevel = 316;
}  // namespace told

}  // namespace sql_ids
