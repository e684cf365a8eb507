/*
 * Holds the fixed word lists the demo writers pick from and builds random names, phone numbers,
 * plates, identity-card numbers, chassis numbers and engine numbers. Each public list is a
 * function-local static, built on its first call and returned by reference for the rest of the
 * program. The generators draw every character through TDemoRandom, so the same seed and the same
 * order of calls give the same texts.
 */
#include "DemoWords.h"

#include "DemoRandom.h"

namespace {

// These namespace-scope lists are read only by the functions in this file and are never changed.
const QStringList Surnames{"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "胡", "朱",
                           "高", "林", "何", "郭", "马", "罗", "梁", "宋", "郑", "谢", "韩", "唐", "冯", "于",
                           "董", "萧", "程", "曹", "袁", "邓", "许", "傅", "沈", "曾", "彭", "吕"};
const QStringList GivenChars{"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "涛",
                             "明", "超", "秀", "霞", "平", "刚", "桂", "英", "华", "建", "国", "志", "海", "波",
                             "宁", "辉", "鹏", "飞", "斌", "红", "玲", "春", "晓", "东", "林", "文"};
const QStringList PlateLetters{"A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "L", "M", "N", "P", "Q", "R"};
const QString PlateChars = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
const QString VinChars = "0123456789ABCDEFGHJKLMNPRSTUVWXYZ";

QString Digits(TDemoRandom& random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar('0' + static_cast<int>(random.Below(10)));
    return text;
}

QString CharsOf(TDemoRandom& random, const QString& alphabet, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += alphabet.at(static_cast<qsizetype>(random.Below(alphabet.size())));
    return text;
}

} // namespace

const QStringList& TDemoWords::WorkPlaces()
{
    // Every list below is built once on first use, and the returned reference stays valid after
    // the call.
    static const QStringList words{"天津港三号码头", "北京朝阳物流园", "石家庄货运站", "唐山钢厂东门",
                                   "廊坊开发区仓库", "保定高新区工地", "沧州港煤码头", "秦皇岛港二号库",
                                   "邯郸钢铁北门", "承德避暑山庄", "张家口风电场", "衡水湖服务区",
                                   "雄安新区工地", "首都机场货运区", "天津滨海新区", "北京大兴机场"};
    return words;
}

const QStringList& TDemoWords::WorkCompanies()
{
    static const QStringList words{"宏达建筑工程有限公司", "远航国际物流有限公司", "北方钢铁集团",
                                   "城建第三工程公司", "华北粮油贸易有限公司", "鑫源煤炭运销公司",
                                   "中兴建材有限公司", "京津冀快运有限公司", "恒通商贸有限公司",
                                   "天宇电力工程公司", "顺丰达速运服务部", "金桥水泥有限公司",
                                   "瑞丰农产品批发市场", "长城汽车配件厂", "燕山石化运输处",
                                   "海河旅游客运公司", "新华书店物流中心", "市第一人民医院"};
    return words;
}

const QStringList& TDemoWords::RepairPlaces()
{
    static const QStringList words{"本公司修理厂", "东风特约维修站", "解放汽车服务站", "重汽4S店",
                                   "宇通客车服务站", "顺达汽修厂", "高速路救援中心", "金牌轮胎店",
                                   "北环路汽车电器维修部", "福田汽车特约服务站"};
    return words;
}

const QStringList& TDemoWords::RepairParts()
{
    static const QStringList words{"发动机", "变速箱", "离合器", "制动系统", "转向系统", "前桥", "后桥",
                                   "轮胎", "蓄电池", "空调系统", "电路系统", "车身钣金", "悬挂系统",
                                   "燃油系统", "冷却系统", "灯光系统", "车厢", "液压举升系统"};
    return words;
}

const QStringList& TDemoWords::RepairMen()
{
    static const QStringList words{"刘师傅", "王师傅", "赵师傅", "陈师傅", "孙师傅", "周师傅", "马师傅",
                                   "厂家技师", "服务站技师", "外请电工"};
    return words;
}

const QStringList& TDemoWords::RepairHardware()
{
    static const QStringList words{"机油、机滤", "刹车片一套", "离合器片、压盘", "轮胎两条", "蓄电池一块",
                                   "空调压缩机", "水泵、节温器", "喷油嘴四只", "钢板弹簧", "灯泡、保险丝",
                                   "变速箱油", "转向助力泵", "空气滤芯、柴油滤芯", "防冻液", "雨刮片"};
    return words;
}

const QStringList& TDemoWords::CarModels()
{
    static const QStringList words{"东风天龙 DFL4251", "解放J6P 牵引车", "重汽豪沃 T7H", "陕汽德龙 X3000",
                                   "福田欧曼 EST", "江淮格尔发 K7", "宇通 ZK6122", "金龙 XMQ6127",
                                   "依维柯 得意", "江铃 顺达", "五十铃 700P", "东风多利卡 D9",
                                   "三一 SY412C 搅拌车", "徐工 XGA3250 自卸", "福田 奥铃 CTS", "金杯 海狮"};
    return words;
}

const QStringList& TDemoWords::CarStatuses()
{
    // Four statuses, each picked with an equal chance.
    static const QStringList words{"正常使用", "维修中", "停驶", "待报废"};
    return words;
}

const QStringList& TDemoWords::AwakeNames()
{
    static const QStringList words{"车辆年检到期", "交强险到期续保", "商业险到期续保", "二级维护到期",
                                   "驾驶证审验", "营运证年审", "行驶证换证", "轮胎换位保养",
                                   "合同到期续签", "季度安全检查", "GPS服务费到期", "灭火器年检"};
    return words;
}

const QStringList& TDemoWords::AwakeResults()
{
    static const QStringList words{"已办理完毕", "已续保", "已通过年检", "已完成保养", "已通知驾驶员",
                                   "延期办理", "车辆已停驶,暂不办理"};
    return words;
}

// The last is the name of a refund.
const QStringList& TDemoWords::WorkMoneyNames()
{
    // The first five entries are the names of ordinary receipts.
    static const QStringList words{"运费", "预付运费", "装卸费", "包车费", "运费尾款", "退还运费"};
    return words;
}

const QStringList& TDemoWords::RepairMoneyNames()
{
    static const QStringList words{"维修款", "配件款", "工时费", "预付维修款", "维修尾款"};
    return words;
}

const QStringList& TDemoWords::Posts()
{
    // The first entry appears three times, so Pick returns it 3 times in 12, three times as often
    // as any other post.
    static const QStringList words{"驾驶员", "驾驶员", "驾驶员", "调度员", "修理工", "会计", "出纳",
                                   "队长", "安全员", "经理", "办公室主任", "押运员"};
    return words;
}

const QStringList& TDemoWords::TechnicPosts()
{
    static const QStringList words{"无", "初级工", "中级工", "高级工", "技师", "助理工程师", "工程师",
                                   "会计师"};
    return words;
}

const QStringList& TDemoWords::CultureLevels()
{
    // Each level is picked with an equal chance.
    static const QStringList words{"初中", "高中", "中专", "大专", "本科", "硕士"};
    return words;
}

const QStringList& TDemoWords::Marriages()
{
    static const QStringList words{"已婚", "未婚", "离异"};
    return words;
}

const QStringList& TDemoWords::Banks()
{
    static const QStringList words{"中国工商银行", "中国建设银行", "中国农业银行", "中国银行",
                                   "交通银行", "河北银行", "邮政储蓄银行"};
    return words;
}

const QStringList& TDemoWords::DriverTypes()
{
    static const QStringList words{"A1", "A2", "B1", "B2", "C1"};
    return words;
}

const QStringList& TDemoWords::Streets()
{
    static const QStringList words{"石家庄市长安区中山东路", "石家庄市桥西区友谊大街", "保定市竞秀区朝阳大街",
                                   "唐山市路北区建设路", "廊坊市广阳区新华路", "沧州市运河区解放路",
                                   "邯郸市丛台区人民路", "衡水市桃城区红旗大街"};
    return words;
}

const QStringList& TDemoWords::Notes()
{
    static const QStringList words{"按合同结算", "月底统一结算", "客户要求加急", "夜间作业",
                                   "已电话确认", "发票随车", "节假日加班", "需回单"};
    return words;
}

QString TDemoWords::PersonName(TDemoRandom& random)
{
    // 70 names in 100 get a second given character, so most names are three characters long.
    QString name = random.Pick(Surnames) + random.Pick(GivenChars);
    if (random.Percent(70))
        name += random.Pick(GivenChars);
    return name;
}

QString TDemoWords::MobilePhone(TDemoRandom& random)
{
    static const QStringList heads{"130", "131", "132", "135", "136", "137", "138", "139", "150", "151",
                                   "152", "158", "159", "186", "187", "188"};
    // A three-digit head and eight digits make an 11-digit number.
    return random.Pick(heads) + Digits(random, 8);
}

QString TDemoWords::OfficePhone(TDemoRandom& random)
{
    // The fixed six-character prefix and seven digits make 13 characters.
    return "0311-8" + Digits(random, 7);
}

QString TDemoWords::Plate(TDemoRandom& random)
{
    // The first entry fills four of the six slots, so two plates in three carry it.
    static const QStringList provinces{"冀", "冀", "冀", "冀", "京", "津"};
    // One province character, one letter and five characters make seven characters.
    return random.Pick(provinces) + random.Pick(PlateLetters) + CharsOf(random, PlateChars, 5);
}

// The check character of GB 11643: weights 2^(17-i) mod 11 over the first 17
// digits.
QString TDemoWords::IdCard(TDemoRandom& random, const QDate& birthday)
{
    static const QStringList regions{"130102", "130104", "130602", "130203", "131002", "130902", "130402"};
    // A six-digit region, the eight birthday digits and three random digits make the 17-digit
    // body; every character must be a digit, because digitValue is summed.
    const QString body = random.Pick(regions) + birthday.toString("yyyyMMdd") + Digits(random, 3);
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += body.at(i).digitValue() * weights[i];
    // The remainder picks the check character: 0 gives '1', 2 gives 'X' and 10 gives '2'.
    static const QString checks = "10X98765432";
    return body + checks.at(sum % 11);
}

QString TDemoWords::ChassisNumber(TDemoRandom& random)
{
    // The fixed two-letter head and 15 characters make a 17-character number.
    return "LG" + CharsOf(random, VinChars, 15);
}

QString TDemoWords::EngineNumber(TDemoRandom& random)
{
    // Two letters or digits and eight digits make ten characters.
    return CharsOf(random, VinChars, 2) + Digits(random, 8);
}

QString TDemoWords::Address(TDemoRandom& random)
{
    // House numbers run from 1 to 399.
    return random.Pick(Streets()) + QString::number(random.Between(1, 399)) + "号";
}
