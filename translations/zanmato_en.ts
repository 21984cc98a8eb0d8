<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>AboutWindow</name>
    <message>
        <source>ページを開けるアプリケーションが見つからなかったため、ここに表示します。</source>
        <translation>No application was found to open the page, so it is shown here.</translation>
    </message>
    <message>
        <source>ページを開けるアプリケーションが見つからなかったため、ここに表示します。
アドレス: %1</source>
        <translation>No application was found to open the page, so it is shown here.
Address: %1</translation>
    </message>
    <message>
        <source>このページは見つかりませんでした: %1</source>
        <translation>This page could not be found: %1</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>記録を開けませんでした。</source>
        <translation>The records could not be opened.</translation>
    </message>
    <message>
        <source>筋力</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>型のよさ</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>運</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>疲れ</source>
        <translation>Fatigue</translation>
    </message>
    <message>
        <source>的中本数</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>的中率(%)</source>
        <translation>Hit rate (%)</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>BGM鳴らす</source>
        <translation>Play music</translation>
    </message>
    <message>
        <source>オープニングを飛ばす</source>
        <translation>Skip the opening</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>成長の記録</source>
        <translation>Progress chart</translation>
    </message>
    <message>
        <source>先輩たちの記録</source>
        <translation>Seniors&apos; records</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>月</source>
        <translation>month</translation>
    </message>
    <message>
        <source>週目</source>
        <translation>week</translation>
    </message>
    <message>
        <source>年生</source>
        <translation>year</translation>
    </message>
    <message>
        <source>&#x3000;練習内容&#x3000;&#x3000;&#x3000;どれくらい？</source>
        <translation>&#x2003;Practice&#x2003;&#x2003;&#x2003;How hard?</translation>
    </message>
    <message>
        <source>練習開始</source>
        <translation>Start practice</translation>
    </message>
    <message>
        <source>保存中…</source>
        <translation>Saving…</translation>
    </message>
    <message>
        <source>練習内容</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>どれくらい？</source>
        <translation>How hard?</translation>
    </message>
    <message>
        <source>%1週目</source>
        <translation>week %1</translation>
    </message>
    <message>
        <source>%1年生</source>
        <translation>year %1</translation>
    </message>
    <message>
        <source>%1級</source>
        <translation>%1 kyū</translation>
    </message>
    <message>
        <source>%1段</source>
        <translation>%1 dan</translation>
    </message>
    <message>
        <source>%1の能力値</source>
        <translation>%1&apos;s stats</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>あなたの名前</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>あなたの名前を教えてください</source>
        <translation>What is your name?</translation>
    </message>
    <message>
        <source>ごんべい</source>
        <translation>Gonbei</translation>
    </message>
    <message>
        <source>はじめから</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>つづきから</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>おわり</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>オープニングの映像</source>
        <translation>Opening movie</translation>
    </message>
    <message>
        <source>クリックか、Enter、スペース、Escキーで飛ばせます。</source>
        <translation>Click, or press Enter, Space or Esc, to skip it.</translation>
    </message>
</context>
<context>
    <name>GrowthChart</name>
    <message>
        <source>筋力</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>型のよさ</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>運</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>疲れ</source>
        <translation>Fatigue</translation>
    </message>
    <message>
        <source>まだ記録がありません。</source>
        <translation>No records yet.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1から%2まで。最後の記録: %3。事故 %4回、段級審査 %5回。</source>
        <translation>From %1 to %2. Last record: %3. Accidents: %4, gradings: %5.</translation>
    </message>
    <message>
        <source>まだ的前の記録がありません。</source>
        <translation>No matomae shots yet.</translation>
    </message>
    <message>
        <source>最後の的中率 %1%。</source>
        <translation>Latest hit rate %1%.</translation>
    </message>
    <message>
        <source>事故</source>
        <translation>Accident</translation>
    </message>
    <message>
        <source>段級審査</source>
        <translation>Grading</translation>
    </message>
    <message>
        <source>卒業</source>
        <translation>Graduation</translation>
    </message>
    <message>
        <source>的中率</source>
        <translation>Hit rate</translation>
    </message>
    <message>
        <source>能力値の推移</source>
        <translation>Abilities over time</translation>
    </message>
    <message>
        <source>的中率の推移</source>
        <translation>Hit rate over time</translation>
    </message>
</context>
<context>
    <name>GrowthWindow</name>
    <message>
        <source>まだ記録がありません。練習を終えるたびに記録されます。</source>
        <translation>No records yet. Every practice you finish is recorded.</translation>
    </message>
</context>
<context>
    <name>PastPlayersWindow</name>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>始めた週</source>
        <translation>First week</translation>
    </message>
    <message>
        <source>最後の週</source>
        <translation>Last week</translation>
    </message>
    <message>
        <source>段級</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>卒業</source>
        <translation>Graduated</translation>
    </message>
    <message>
        <source>審査の最高点</source>
        <translation>Best grading score</translation>
    </message>
    <message>
        <source>的中 / 本数</source>
        <translation>Hits / arrows</translation>
    </message>
    <message>
        <source>先輩たちの一覧</source>
        <translation>List of seniors</translation>
    </message>
    <message>
        <source>上下の矢印キーで選んだ先輩の記録が、下のグラフに表示されます。</source>
        <translation>The senior chosen with the up and down arrow keys is charted below.</translation>
    </message>
    <message>
        <source>まだ記録がありません。</source>
        <translation>No records yet.</translation>
    </message>
</context>
<context>
    <name>RecordsWindowBase</name>
    <message>
        <source>卒業</source>
        <translation>Graduated</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
    <message>
        <source>%1点</source>
        <translation>%1 pts</translation>
    </message>
    <message>
        <source>成長の記録</source>
        <comment>file name</comment>
        <translation>progress-chart</translation>
    </message>
    <message>
        <source>先輩たちの記録</source>
        <comment>file name</comment>
        <translation>seniors-records</translation>
    </message>
    <message>
        <source>画像として保存</source>
        <translation>Save as image</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>表示しているグラフをPNG画像として保存します。</source>
        <translation>Saves the chart shown as a PNG image.</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>画像を保存できませんでした。
%1</source>
        <translation>The image could not be saved.
%1</translation>
    </message>
    <message>
        <source>成長の記録</source>
        <translation>Progress chart</translation>
    </message>
    <message>
        <source>先輩たちの記録</source>
        <translation>Seniors&apos; records</translation>
    </message>
</context>
<context>
    <name>SaveLock</name>
    <message>
        <source>セーブデータを守るための鍵を作れませんでした。
このまま遊べますが、Zanmatoをもう一つ起動すると、両方が同じセーブデータに書き込んでしまいます。</source>
        <translation>The lock that protects the save could not be made.
You can play on, but if you start Zanmato a second time, both will write to the same save.</translation>
    </message>
</context>
<context>
    <name>SceneCanvas</name>
    <message>
        <source>放課後の校舎</source>
        <translation>The school after classes</translation>
    </message>
    <message>
        <source>的。矢印キーかマウスで狙い、スペースキーかEnterキー、クリックで射ます。</source>
        <translation>The target. Aim with the arrow keys or the mouse; shoot with Space, Enter or a click.</translation>
    </message>
    <message>
        <source>事故</source>
        <translation>An accident</translation>
    </message>
    <message>
        <source>ゴム弓の練習中</source>
        <translation>Practising with the gomu-yumi</translation>
    </message>
    <message>
        <source>射法八節の練習中</source>
        <translation>Practising shahō hassetsu</translation>
    </message>
    <message>
        <source>練習をサボって帰るところ</source>
        <translation>Skipping practice and going home</translation>
    </message>
    <message>
        <source>筋力トレーニング中</source>
        <translation>Strength training</translation>
    </message>
    <message>
        <source>巻藁の練習中</source>
        <translation>Practising at the makiwara</translation>
    </message>
    <message>
        <source>的と、射た矢の跡</source>
        <translation>The target, with where the arrow struck</translation>
    </message>
    <message>
        <source>場面</source>
        <translation>Scene</translation>
    </message>
</context>
<context>
    <name>SightStrip</name>
    <message>
        <source>照準</source>
        <translation>Sight</translation>
    </message>
</context>
<context>
    <name>ViewActions</name>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>全画面</source>
        <translation>Full screen</translation>
    </message>
</context>
<context>
    <name>game</name>
    <message>
        <source>サボリ</source>
        <translation>Skip practice</translation>
    </message>
    <message>
        <source>射法八節</source>
        <translation>Shahō hassetsu</translation>
    </message>
    <message>
        <source>筋力トレーニング</source>
        <translation>Strength training</translation>
    </message>
    <message>
        <source>ゴム弓</source>
        <translation>Gomu-yumi</translation>
    </message>
    <message>
        <source>巻藁</source>
        <translation>Makiwara</translation>
    </message>
    <message>
        <source>的前</source>
        <translation>Matomae</translation>
    </message>
    <message>
        <source>軽めに</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>普通に</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>きつめに</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>先輩の言葉</source>
        <translation>A word from your senior</translation>
    </message>
    <message>
        <source>結果発表</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>うわぁぁぁぁ………車にひかれた一ヶ月入院、能力ダウン↓</source>
        <translation>Waaah………! Hit by a car: a month in hospital, and your abilities drop ↓</translation>
    </message>
    <message>
        <source>卒業です。
ここまでプレイしてくれてありがとう。</source>
        <translation>You have graduated.
Thank you for playing all the way to the end.</translation>
    </message>
    <message>
        <source>三段に合格です</source>
        <translation>You passed 3rd dan!</translation>
    </message>
    <message>
        <source>段</source>
        <translation>dan</translation>
    </message>
    <message>
        <source>二段に合格です</source>
        <translation>You passed 2nd dan!</translation>
    </message>
    <message>
        <source>一段に合格です</source>
        <translation>You passed 1st dan!</translation>
    </message>
    <message>
        <source>一級に合格です</source>
        <translation>You passed 1st kyū!</translation>
    </message>
    <message>
        <source>級</source>
        <translation>kyū</translation>
    </message>
    <message>
        <source>二級に合格です</source>
        <translation>You passed 2nd kyū!</translation>
    </message>
    <message>
        <source>三級に合格です</source>
        <translation>You passed 3rd kyū!</translation>
    </message>
    <message>
        <source>落ちた……</source>
        <translation>Failed……</translation>
    </message>
    <message>
        <source>結果発表です。</source>
        <translation>Here are the results.</translation>
    </message>
    <message>
        <source>的中</source>
        <translation>Hit!</translation>
    </message>
    <message>
        <source>あなたは運がいい。なぜか的中</source>
        <translation>You&apos;re lucky. Somehow it hit.</translation>
    </message>
    <message>
        <source>あなたは運がいい。なぜか的中！！</source>
        <translation>You&apos;re lucky. Somehow it hit!!</translation>
    </message>
    <message>
        <source>ハズレ</source>
        <translation>Miss.</translation>
    </message>
    <message>
        <source>段級審査の日</source>
        <translation>Grading day: today you shoot for your kyū or dan grade.</translation>
    </message>
    <message>
        <source>%1君はゴム弓やっていいよ。</source>
        <translation>%1, you may start on the gomu-yumi now (a rubber practice bow).</translation>
    </message>
    <message>
        <source>%1君は巻藁やっていいよ。</source>
        <translation>%1, you may start on the makiwara now (a straw target shot from close up).</translation>
    </message>
    <message>
        <source>%1君は的前やっていいよ。</source>
        <translation>%1, you may start matomae now (shooting at the real target).</translation>
    </message>
    <message>
        <source>何も選択されてません。</source>
        <translation>No practice is chosen.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>セーブデータの場所に書き込めません。</source>
        <translation>The save&apos;s folder cannot be written to.</translation>
    </message>
    <message>
        <source>セーブデータのファイルが壊れています。</source>
        <translation>The save file is damaged.</translation>
    </message>
    <message>
        <source>セーブデータがほかのプログラムに使われています。</source>
        <translation>The save is in use by another program.</translation>
    </message>
    <message>
        <source>セーブデータの場所を示すパスが長すぎます。</source>
        <translation>The path to the save is too long.</translation>
    </message>
    <message>
        <source>セーブデータを読み込めなかったため、今回はセーブしません。</source>
        <translation>The save could not be read, so nothing is saved this time.</translation>
    </message>
    <message>
        <source>セーブデータに書き込めませんでした。</source>
        <translation>The save could not be written.</translation>
    </message>
    <message>
        <source>セーブできませんでした。
%1
前回までのセーブデータはそのまま残っています。ゲームはこのまま続けられます。</source>
        <translation>The game could not be saved.
%1
The last save is still there as it was. You can go on playing.</translation>
    </message>
    <message>
        <source>〇</source>
        <translation>0</translation>
    </message>
    <message>
        <source>一</source>
        <translation>1</translation>
    </message>
    <message>
        <source>二</source>
        <translation>2</translation>
    </message>
    <message>
        <source>三</source>
        <translation>3</translation>
    </message>
    <message>
        <source>四</source>
        <translation>4</translation>
    </message>
    <message>
        <source>五</source>
        <translation>5</translation>
    </message>
    <message>
        <source>六</source>
        <translation>6</translation>
    </message>
    <message>
        <source>七</source>
        <translation>7</translation>
    </message>
    <message>
        <source>八</source>
        <translation>8</translation>
    </message>
    <message>
        <source>九</source>
        <translation>9</translation>
    </message>
    <message>
        <source>一級</source>
        <translation>1st kyū</translation>
    </message>
    <message>
        <source>二級</source>
        <translation>2nd kyū</translation>
    </message>
    <message>
        <source>三級</source>
        <translation>3rd kyū</translation>
    </message>
    <message>
        <source>一段</source>
        <translation>1st dan</translation>
    </message>
    <message>
        <source>二段</source>
        <translation>2nd dan</translation>
    </message>
    <message>
        <source>三段</source>
        <translation>3rd dan</translation>
    </message>
    <message>
        <source>卒業</source>
        <translation>Graduation</translation>
    </message>
    <message>
        <source>1月</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>2月</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>3月</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>4月</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>5月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>6月</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>7月</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>8月</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>9月</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>10月</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>11月</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>12月</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>%1年%2</source>
        <translation>Y%1 %2</translation>
    </message>
    <message>
        <source>%1%2週</source>
        <translation>%1 wk %2</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>事故</source>
        <translation>Accident</translation>
    </message>
    <message>
        <source>筋力 %1</source>
        <translation>Strength %1</translation>
    </message>
    <message>
        <source>型のよさ %1</source>
        <translation>Form %1</translation>
    </message>
    <message>
        <source>運 %1</source>
        <translation>Luck %1</translation>
    </message>
    <message>
        <source>疲れ %1</source>
        <translation>Fatigue %1</translation>
    </message>
    <message>
        <source>的中 %1 / %2本</source>
        <translation>Hits %1 / %2 arrows</translation>
    </message>
    <message>
        <source>段級審査 %1点 %2</source>
        <translation>Grading %1 pts, %2</translation>
    </message>
    <message>
        <source>的前 的中</source>
        <translation>Matomae: hit</translation>
    </message>
    <message>
        <source>的前 ハズレ</source>
        <translation>Matomae: miss</translation>
    </message>
    <message>
        <source>セーブデータのファイルが壊れていたため、読み込めませんでした。
壊れたファイルは次の名前で残してあります。
%1
新しいセーブデータで始めます。</source>
        <translation>The save file was damaged and could not be read.
The damaged file has been kept under this name:
%1
A new save is started.</translation>
    </message>
    <message>
        <source>セーブデータの中の記録の表が、このゲームの作ったものと違っていたため、作り直しました。
元の表は、中身もそのまま、セーブデータの中に次の名前で残してあります。
%1
セーブされたプレイヤーはそのまま続けられます。</source>
        <translation>The record tables in the save were not as this game makes them, so they were made again.
The old tables are kept in the save, contents and all, under these names:
%1
The saved player can go on as before.</translation>
    </message>
    <message>
        <source>セーブデータがほかのプログラムに使われているため、読み込めませんでした。
このまま遊べますが、セーブデータを守るため、今回はセーブしません。</source>
        <translation>The save is in use by another program and could not be read.
You can play on, but to keep that save safe, nothing is saved this time.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りないため、セーブできません。
このまま遊べますが、空きができるまでセーブは失敗します。</source>
        <translation>The disk is full, so the game cannot be saved.
You can play on, but saving will fail until there is room.</translation>
    </message>
    <message>
        <source>セーブデータの場所に書き込めないため、セーブできません。
%1
このまま遊べますが、書き込めるようになるまでセーブは失敗します。</source>
        <translation>The save&apos;s folder cannot be written to, so the game cannot be saved.
%1
You can play on, but saving will fail until the folder can be written to.</translation>
    </message>
    <message>
        <source>セーブデータの場所を示すパスが長すぎるため、セーブできません。
このまま遊べますが、セーブはすべて失敗します。</source>
        <translation>The path to the save is too long, so the game cannot be saved.
You can play on, but every save will fail.</translation>
    </message>
    <message>
        <source>セーブデータを開けなかったため、セーブできません。
このまま遊べますが、開けるようになるまでセーブは失敗します。</source>
        <translation>The save could not be opened, so the game cannot be saved.
You can play on, but saving will fail until it can be opened.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Zanmatoはすでに起動しています。
起動中のウィンドウで続けてください。</source>
        <translation>Zanmato is already running.
Please go on in the window that is open.</translation>
    </message>
</context>
</TS>
